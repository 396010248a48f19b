#include "platform/CommandLine.h"

#include <QCommandLineParser>
#include <QFileInfo>
#include <QList>
#include <QStringList>
#include <string_view>

namespace mfx {

namespace {

// The value of an option as the bytes given on the line: Qt decodes every argument as UTF-8
// (or the locale's set), which turns bytes that are no such text into U+FFFD, so a path named
// by other bytes would become another path. The last occurrence counts, as in Qt's value():
// "--name VALUE", "--name=VALUE", and the single-dash forms of a word; "--" ends the options.
std::optional<std::string> ValueAsGiven(int argc, const char* const* argv,
                                        const CommandOption& option) {
    std::optional<std::string> value;
    for (int i = 1; i < argc; ++i) {
        const std::string_view argument = argv[i];
        if (argument == "--") {
            break;
        }
        for (const std::string& name : option.names) {
            for (const std::string_view dashes : {"--", "-"}) {
                if (!argument.starts_with(dashes) ||
                    argument.substr(dashes.size(), name.size()) != name) {
                    continue;
                }
                const std::string_view rest = argument.substr(dashes.size() + name.size());
                if (rest.empty() && i + 1 < argc) {
                    value = argv[++i];
                } else if (rest.starts_with('=')) {
                    value = std::string(rest.substr(1));
                }
            }
        }
    }
    return value;
}

} // namespace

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
        const auto at = static_cast<std::size_t>(i);
        auto& value = result.values[at];
        if (option.valueName().isEmpty()) {
            value = std::string();
            continue;
        }
        value = ValueAsGiven(argc, argv, syntax.options[at]);
        if (!value) {
            value = parser.value(option).toLocal8Bit().toStdString();
        }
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
