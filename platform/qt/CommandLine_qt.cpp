#include "platform/CommandLine.h"

#include <QCommandLineParser>
#include <QFileInfo>
#include <QList>
#include <QStringList>

namespace mfx {

ParsedCommandLine ParseCommandLine(int argc, const char* const* argv,
                                   const CommandLineSyntax& syntax) {
    QStringList arguments;
    for (int i = 0; i < argc; ++i) {
        arguments << QString::fromLocal8Bit(argv[i]);
    }
    QCommandLineParser parser;
    parser.setSingleDashWordOptionMode(QCommandLineParser::ParseAsLongOptions);
    parser.setApplicationDescription(QString::fromUtf8(syntax.description));
    // Only the program's own options: Qt's --help and --version would bring --help-all with
    // options of Qt's that the program does not take.
    QList<QCommandLineOption> options;
    for (const CommandOption& option : syntax.options) {
        QStringList names;
        for (const std::string& name : option.names) {
            names << QString::fromUtf8(name);
        }
        options.append(QCommandLineOption(names, QString::fromUtf8(option.description),
                                          QString::fromUtf8(option.valueName)));
        parser.addOption(options.back());
    }

    ParsedCommandLine result;
    result.values.resize(syntax.options.size());
    if (!parser.parse(arguments)) {
        result.error = parser.errorText().toStdString();
        return result;
    }
    for (qsizetype i = 0; i < options.size(); ++i) {
        const QCommandLineOption& option = options[i];
        if (!parser.isSet(option)) {
            continue;
        }
        auto& value = result.values[static_cast<std::size_t>(i)];
        value = option.valueName().isEmpty() ? std::string()
                                             : parser.value(option).toLocal8Bit().toStdString();
    }
    for (const QString& argument : parser.positionalArguments()) {
        result.positional.push_back(argument.toStdString());
    }
    const QString name = arguments.isEmpty() ? QString::fromUtf8(syntax.programName)
                                             : QFileInfo(arguments.front()).fileName();
    QString help = parser.helpText();
    // Without an application object Qt does not know the program's name.
    help.replace(QStringLiteral("<executable_name>"), name);
    result.helpText = help.toStdString();
    return result;
}

} // namespace mfx
