pragma Singleton
import QtQuick
import Stitchwork.Shell

// Texts by language key that follow a change of language: reading the
// revision here makes every binding through tr() re-evaluate.
QtObject {
    function tr(key: string): string {
        return Localisation.text(key, Localisation.revision)
    }
    function format(key: string, hint: string, args: list<var>): string {
        return Localisation.format(key, hint, args, Localisation.revision)
    }
}
