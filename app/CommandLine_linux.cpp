#include "app/CommandLine_linux.h"

#include <QCommandLineParser>
#include <QFileInfo>
#include <QStringList>

namespace mx::desktop {

CommandLine ParseCommandLine(int argc, const char* const* argv) {
    QStringList arguments;
    for (int i = 0; i < argc; ++i) {
        arguments << QString::fromLocal8Bit(argv[i]);
    }
    QCommandLineParser parser;
    // "-data-dir" is the option data-dir, not the letters d, a, t, ...
    parser.setSingleDashWordOptionMode(QCommandLineParser::ParseAsLongOptions);
    parser.setApplicationDescription(QStringLiteral(
        "A small unit converter. It reads its catalogue of units, ConvData.Dat, and keeps its\n"
        "start-up mode in ConvStat.Dat, both in its data folder:\n"
        "${XDG_CONFIG_HOME:-~/.config}/mensuratrix, filled on the first start from the\n"
        "installed data folder."));
    // Our own help and version options: Qt's would offer --help-all with options of Qt's that
    // this command line does not take.
    const QCommandLineOption help({QStringLiteral("h"), QStringLiteral("help")},
                                  QStringLiteral("Show this help and exit."));
    const QCommandLineOption version({QStringLiteral("v"), QStringLiteral("version")},
                                     QStringLiteral("Show the version and exit."));
    const QCommandLineOption dataDir(
        QStringLiteral("data-dir"),
        QStringLiteral("Use DIR as the data folder, as it is (nothing is created or copied)."),
        QStringLiteral("DIR"));
    parser.addOption(help);
    parser.addOption(version);
    parser.addOption(dataDir);

    CommandLine result;
    if (!parser.parse(arguments)) {
        result.action = CommandLine::Action::Error;
        result.text = parser.errorText().toStdString();
        return result;
    }
    if (parser.isSet(help)) {
        const QString name = arguments.isEmpty() ? QStringLiteral("mensuratrix")
                                                 : QFileInfo(arguments.front()).fileName();
        QString text = parser.helpText();
        // Without an application object Qt does not know the program's name.
        text.replace(QStringLiteral("<executable_name>"), name);
        result.action = CommandLine::Action::Help;
        result.text = text.toStdString();
        return result;
    }
    if (parser.isSet(version)) {
        result.action = CommandLine::Action::Version;
        result.text = "mensuratrix " MX_VERSION;
        return result;
    }
    if (!parser.positionalArguments().isEmpty()) {
        result.action = CommandLine::Action::Error;
        result.text =
            "Unexpected argument '" + parser.positionalArguments().front().toStdString() + "'.";
        return result;
    }
    if (parser.isSet(dataDir)) {
        result.dataDir = parser.value(dataDir).toLocal8Bit().toStdString();
    }
    return result;
}

} // namespace mx::desktop
