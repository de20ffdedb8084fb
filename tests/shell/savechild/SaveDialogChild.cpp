// Runs the desktop save dialog (offscreen, so Qt's own widgets) offered the
// file given, as Save As offers the project's own file, and answers it with
// QTest keys and clicks: Return takes the file, Qt's "replace?" is answered
// Yes, every other message is printed and closed, and the dialog shown again
// is cancelled. Prints each message ("message: …"), how often the
// dialog showed ("dialogs: N") and the pick ("picked: …" or "picked: none").
#include "shell/platform/QtSaveFilePicker.h"

#include <QAbstractButton>
#include <QApplication>
#include <QFileDialog>
#include <QLineEdit>
#include <QMessageBox>
#include <QTest>
#include <QTimer>

#include <cstdio>

int main(int argc, char* argv[]) {
    qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    if (argc != 2) {
        std::fprintf(stderr, "usage: save-dialog-child FILE\n");
        return 2;
    }
    const QString file = QString::fromLocal8Bit(argv[1]);
    std::setvbuf(stdout, nullptr, _IOLBF, 0);
    int dialogs = 0;
    // Each showing is answered once: a shown window is marked until it closes
    // (the dialog is shown again by the same object).
    const char* answeredMark = "answeredShowing";
    QTimer answer;
    QObject::connect(&answer, &QTimer::timeout, [&] {
        QWidget* top = QApplication::activeModalWidget();
        if (!top || !top->isVisible() || top->property(answeredMark).toBool())
            return;
        top->setProperty(answeredMark, true);
        // Each answer on a turn of its own: a key that closes a dialog may open
        // the next in a loop of its own, which this timer must reach.
        if (auto* box = qobject_cast<QMessageBox*>(top)) {
            if (QAbstractButton* yes = box->button(QMessageBox::Yes)) {
                QTimer::singleShot(0, yes, [yes] { QTest::mouseClick(yes, Qt::LeftButton); });
                return;
            }
            std::printf("message: %s\n", qPrintable(box->text().replace(u'\n', u' ')));
            QTimer::singleShot(0, box, [box] { QTest::keyClick(box, Qt::Key_Return); });
        } else if (auto* dialog = qobject_cast<QFileDialog*>(top)) {
            if (++dialogs == 1) {
                QObject::connect(dialog, &QDialog::finished, dialog,
                                 [dialog, answeredMark] { dialog->setProperty(answeredMark, false); });
                // Offered the file itself, as Save As offers the project's file: Return takes it.
                auto* name = dialog->findChild<QLineEdit*>(QStringLiteral("fileNameEdit"));
                QTimer::singleShot(0, name, [name] { QTest::keyClick(name, Qt::Key_Return); });
            } else {
                QTimer::singleShot(0, dialog, [dialog] { QTest::keyClick(dialog, Qt::Key_Escape); });
            }
        }
    });
    answer.start(20);
    shell::QtSaveFilePicker picker;
    const std::optional<QString> picked =
        picker.PickSaveFile(file, QStringLiteral("KYX File"), QStringList{QStringLiteral(".kyx")});
    std::printf("dialogs: %d\npicked: %s\n", dialogs, picked ? qPrintable(*picked) : "none");
    return 0;
}
