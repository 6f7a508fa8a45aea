// SPDX-License-Identifier: GPL-3.0-or-later
#include "commandline.h"

#include <QCommandLineParser>
#include <QStringList>
#include <cstdio>

#include "trace.h"

#ifndef COLLECTION_VERSION
#error "COLLECTION_VERSION names the collection's version"
#endif

namespace tkqt {

namespace {

// These three options are shared by every program; readCommandLine adds --fenetre only for
// full-screen programs. A one-letter name is shown and matched with one dash, a longer name with
// two.
const QCommandLineOption kHelp({"h", "help"}, QStringLiteral("affiche cette aide, puis s’arrête"));
const QCommandLineOption kVersion({"v", "version"}, QStringLiteral("affiche la version, puis s’arrête"));
const QCommandLineOption kWindow(
    "fenetre",
    QStringLiteral("s’ouvre dans une fenêtre plutôt qu’en plein écran (F11 bascule de l’un à l’autre)"));

// The text is converted to UTF-8 so the accented French messages come out as UTF-8 bytes on either
// stream.
void print(std::FILE* to, const QString& text) { std::fputs(text.toUtf8().constData(), to); }

QString dashed(const QString& name) { return (name.size() == 1 ? "-" : "--") + name; }

// The first pass builds each option's shown names and finds the widest. The second pass pads each
// name to that width plus two, so the descriptions line up. For example, beside "--essai FICHIER"
// (15 wide), "-h, --help" is padded to 17.
QString helpText(const Program& program, const QList<QCommandLineOption>& options) {
    QStringList names;
    int width = 0;
    for (const QCommandLineOption& o : options) {
        QStringList forms;
        for (const QString& n : o.names()) forms << dashed(n);
        QString shown = forms.join(", ");
        if (!o.valueName().isEmpty()) shown += " " + o.valueName();
        names << shown;
        width = std::max(width, int(names.last().size()));
    }
    QString text =
        QStringLiteral("Utilisation : %1 [options]\n%2\n\nOptions :\n").arg(program.name, program.summary);
    for (int i = 0; i < options.size(); ++i) {
        text += "  " + names[i].leftJustified(width + 2) + options[i].description() + "\n";
    }
    return text;
}

// The message goes to the error output. The returned 2 is the exit code that readCommandLine hands
// back to the program.
int wrongUse(const Program& program, const QString& what) {
    print(stderr, QStringLiteral("%1 : %2\nEssayez « %1 --help » pour connaître les options.\n")
                      .arg(program.name, what));
    return 2;
}

// The option as the player typed it ("--x" or "-x"), without a value.
QString asTyped(const QString& name, const QStringList& arguments) {
    // argv[0] is skipped. Only the text before '=' is compared, so "--x=3" still shows as "--x".
    // If nothing matches, the usual dashed spelling is used.
    for (const QString& a : arguments.mid(1)) {
        const QString option = a.section('=', 0, 0);
        if (option == "-" + name || option == "--" + name) return option;
    }
    return dashed(name);
}

// The first thing wrong on a command line that did not parse, in French. Besides unknown
// names, the faults left are a value given to an option that takes none, and the program's own
// option without its value.
QString fault(const QCommandLineParser& parser, const QStringList& arguments, const Program& program) {
    const QStringList unknown = parser.unknownOptionNames();
    if (!unknown.isEmpty())
        return QStringLiteral("option inconnue « %1 »").arg(asTyped(unknown.first(), arguments));
    const QString own = program.ownOption ? QString::fromUtf8(program.ownOption->name) : QString();
    for (const QString& a : arguments.mid(1)) {
        const QString name = a.section('=', 0, 0);
        // Only the program's own option takes a value, so any other dashed argument carrying '='
        // is reported as the fault.
        if (a.startsWith('-') && a.contains('=') && name != "-" + own && name != "--" + own) {
            return QStringLiteral("l’option « %1 » ne prend pas de valeur").arg(name);
        }
    }
    // With no unknown name and no stray value, the remaining fault is taken to be the own option
    // given without its value.
    if (program.ownOption) {
        return QStringLiteral("l’option « %1 » attend %2")
            .arg(asTyped(own, arguments), QString::fromUtf8(program.ownOption->valueName));
    }
    return QStringLiteral("ligne de commande mal écrite");
}

}  // namespace

std::optional<int> readCommandLine(int argc, char** argv, const Program& program, StartOptions& options) {
    trace::mark("main");
    QList<QCommandLineOption> known{kHelp, kVersion};
    // Prepending puts the own option first, then --fenetre, then help and version. --help lists
    // them in that order.
    if (program.fullScreen) known.prepend(kWindow);
    if (const ValueOption* own = program.ownOption) {
        known.prepend(QCommandLineOption(QString::fromUtf8(own->name), QString::fromUtf8(own->description),
                                         QString::fromUtf8(own->valueName)));
    }
    QCommandLineParser parser;
    // A single dash before a word is read as a long option, so "-fenetre" means --fenetre and not
    // -f -e -n…. This is also why asTyped and fault accept either dash.
    parser.setSingleDashWordOptionMode(QCommandLineParser::ParseAsLongOptions);
    parser.addOptions(known);

    QStringList arguments;
    for (int i = 0; i < argc; ++i) arguments << QString::fromLocal8Bit(argv[i]);
    if (!parser.parse(arguments)) return wrongUse(program, fault(parser, arguments, program));
    if (!parser.positionalArguments().isEmpty()) {
        return wrongUse(
            program, QStringLiteral("argument inattendu « %1 »").arg(parser.positionalArguments().first()));
    }
    // When both are given, --help wins over --version.
    if (parser.isSet(kHelp)) {
        print(stdout, helpText(program, known));
        return 0;
    }
    if (parser.isSet(kVersion)) {
        QString version = QStringLiteral("%1 %2").arg(program.name, COLLECTION_VERSION);
        if (program.ownVersion) version += QStringLiteral(" (%1)").arg(QString::fromUtf8(program.ownVersion));
        print(stdout, version + '\n');
        return 0;
    }
    options.name = program.name;
    options.fullScreen = program.fullScreen;
    // The && check means the parser is never asked about --fenetre unless the option was added.
    options.windowed = program.fullScreen && parser.isSet(kWindow);
    if (program.ownOption && parser.isSet(QString::fromUtf8(program.ownOption->name))) {
        options.ownValue = parser.value(QString::fromUtf8(program.ownOption->name));
    }
    // An empty result tells the caller to go on and start the program with `options` filled in.
    return std::nullopt;
}

}  // namespace tkqt
