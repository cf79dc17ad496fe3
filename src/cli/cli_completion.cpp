/*
 * Builds the text of two bash functions that answer a word list in REPLY. Commands and options are
 * read back from a CLI::App that DefineCommands fills, keys and values from the field tables. Both
 * functions grow side by side in two strings, since one pass over a table yields a key for the
 * first and its values for the second, and they are joined at the end.
 */
#include "cli/cli_completion.h"

#include <iterator>
#include <vector>

#include "cli/cli_commands.h"
#include "cli/cli_values.h"
#include "game/save_fields.h"
#include "units/unit_fields.h"

namespace {

using TWords = std::vector<std::string>;

// One case of a bash case statement that sets REPLY; the words hold no quote or blank.
std::string ReplyCase(const std::string& pattern, const TWords& words) {
    // Words {"--help", "--json"} under the pattern dump give: dump) REPLY='--help --json' ;;
    std::string reply;
    for (const std::string& word : words)
        reply += (reply.empty() ? "" : " ") + word;
    return "        " + pattern + ") REPLY='" + reply + "' ;;\n";
}

TWords LongOptions(const CLI::App& app) {
    TWords names;
    // CLI11 keeps long names without their dashes; a positional such as FILE has no long name and
    // so adds nothing.
    for (const CLI::Option* option : app.get_options())
        for (const std::string& name : option->get_lnames())
            names.push_back("--" + name);
    return names;
}

TWords GameValues(const TSaveField& field) {
    switch (field.Codec) {
        case TFieldCodec::Text:
            return {};
        case TFieldCodec::Option:
            return {"on", "off"};
        case TFieldCodec::Byte:
        case TFieldCodec::Word:
            return {"max"};
    }
    return {};
}

TWords UnitValues(const TUnitField& field) {
    switch (field.Codec) {
        case TUnitCodec::Text:
        case TUnitCodec::Equipment:  // a name or a number: too many to offer
            return {};
        case TUnitCodec::Transport:
            return {"none"};
        case TUnitCodec::TransportInUse:
            return TWords(std::begin(TransportInUseNames), std::end(TransportInUseNames));
        default:
            return {"max"};
    }
}

}  // namespace

std::string BashCompletionWords() {
    CLI::App app;
    TCommandArgs args;
    DefineCommands(app, args);

    std::string words = "_tromek_words() {\n    case $1 in\n";
    TWords commands;
    // The filter that accepts everything is needed: without one CLI11 returns only the commands
    // that were parsed, and nothing is parsed here.
    for (const CLI::App* command : app.get_subcommands([](const CLI::App*) { return true; }))
        commands.push_back(command->get_name());
    words += ReplyCase("commands", commands);
    words += ReplyCase("options", LongOptions(app));
    for (const CLI::App* command : app.get_subcommands([](const CLI::App*) { return true; }))
        words += ReplyCase(command->get_name(), LongOptions(*command));

    std::string values = "_tromek_values() {\n    case $1 in\n";
    TWords keys;
    for (const TSaveField* field : AllSaveFields) {
        if (field->Use != TFieldUse::Edited) continue;
        keys.push_back(std::string(field->Key) + "=");
        const TWords taken = GameValues(*field);
        // A key without named values gets no case and falls to the closing one, which empties
        // REPLY.
        if (!taken.empty()) values += ReplyCase("game:" + std::string(field->Key), taken);
    }
    // These end in a dot, not in "=", because a slot or a field still has to follow.
    keys.push_back("unit.");
    for (TSide side : {TSide::Axis, TSide::Allied})
        keys.push_back(std::string(SideName(side)) + ".units.");
    words += ReplyCase("set-keys", keys);

    TWords fields;
    for (const TUnitField* field : AllUnitFields) {
        if (field->Use != TUnitUse::Edited) continue;
        fields.push_back(std::string(field->Key) + "=");
        const TWords taken = UnitValues(*field);
        if (!taken.empty()) values += ReplyCase("unit:" + std::string(field->Key), taken);
    }
    words += ReplyCase("unit-fields", fields);

    // The catch-all has to come last, as bash takes the first pattern that matches.
    const std::string none = "        *) REPLY='' ;;\n    esac\n}\n";
    return words + none + values + none;
}
