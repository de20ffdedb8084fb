import QtQuick
import QtQuick.Controls
import Stitchwork.Shell
import Stitchwork.Controls

// The icon-font buttons in every state: normal, active, unavailable (also
// active), a smaller glyph, the missing glyph, a long caption, and the rich
// button with heading and description.
Column {
    spacing: 12

    Row {
        spacing: 12
        EmbIconTextButton { width: 200; fontIconsGlyph: "\ue95f"; labelTextValue: "Group"
                            labelStyleClassValue: ["LabelBody2"] }
        EmbIconTextButton { width: 200; fontIconsGlyph: "\ue95f"; labelTextValue: "Active"
                            labelStyleClassValue: ["LabelBody2"]; isActive: true }
        EmbIconTextButton { width: 200; fontIconsGlyph: "\ue95f"; labelTextValue: "Unavailable"
                            labelStyleClassValue: ["LabelBody2"]; isAvailable: false }
        EmbIconTextButton { width: 200; fontIconsGlyph: "\ue95f"; labelTextValue: "Unavailable, active"
                            labelStyleClassValue: ["LabelBody2"]; isAvailable: false; isActive: true }
    }

    Row {
        spacing: 12
        EmbIconTextButton { width: 200; fontIconsGlyph: "\ue963"; fontIconsGlyphSize: 32
                            labelTextValue: "Glyph size 32"; labelStyleClassValue: ["LabelBody2"] }
        EmbIconTextButton { width: 200; labelTextValue: "No glyph set"; labelStyleClassValue: ["LabelBody2"] }
        EmbIconTextButton { width: 200; fontIconsGlyph: "\uea08"
                            labelTextValue: "A caption far too long for the button it sits in"
                            labelStyleClassValue: ["LabelBody2"] }
        EmbIconTextButton { width: 200; fontIconsGlyph: "\uea08"; labelTextValue: "Heading class"
                            labelStyleClassValue: ["LabelPanelSubHeadingT"] }
    }

    Row {
        spacing: 12
        EmbIconRichTextButton { width: 280; fontIconsGlyph: "\ue95f"; labelHeadingText: "Group"
                                labelHeadingStyleClassValue: ["LabelBody2"]
                                labelDescriptionText: "Keeps the pieces together"
                                labelDescriptionStyleClassValue: ["LabelCaptionLight"] }
        EmbIconRichTextButton { width: 280; fontIconsGlyph: "\ue95f"; labelHeadingText: "Active"
                                labelHeadingStyleClassValue: ["LabelBody2"]; isActive: true
                                labelDescriptionText: "Pressed colours of the theme"
                                labelDescriptionStyleClassValue: ["LabelCaptionLight"] }
        EmbIconRichTextButton { width: 280; fontIconsGlyph: "\uea08"; labelHeadingText: "Unavailable"
                                labelHeadingStyleClassValue: ["LabelBody2"]; isAvailable: false
                                labelDescriptionText: "A description far too long to stay on its one line"
                                labelDescriptionStyleClassValue: ["LabelCaptionLight"] }
    }
}
