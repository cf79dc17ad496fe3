/*
 * Describes the command line to CLI11: the program's help text, its options and the three
 * commands, each option bound to a member of the caller's TCommandArgs. Nothing is parsed here;
 * the values arrive when the caller parses with app, so args has to stay in place until then. The
 * list of keys in the help for set is made by SetKeysHelp at the time of the call.
 */
#include "cli/cli_commands.h"

#include "base/program_version.h"
#include "cli/cli_set.h"

namespace {

constexpr char Description[] =
    "TROMEK, a save-file editor for \"Panzer General\".\n\n"
    "  tromek            starts the editor with the About box\n"
    "  tromek N          opens the game N (1 to 10): GAME.SV0 to GAME.SV9 here\n"
    "  tromek FILE       opens a saved game by its path\n"
    "  tromek COMMAND    works on a saved game without the screen (below)\n";

}  // namespace

void DefineCommands(CLI::App& app, TCommandArgs& args) {
    app.name("tromek");
    app.description(Description);
    app.set_version_flag("--version", std::string("tromek ") + ProgramVersion);
    // Everything from the first argument that is no option of ours on belongs to the editor,
    // which looks at the first of them only.
    app.prefix_command();
    app.add_flag("--no-backup", args.NoBackup,
                 "keep no backup before the first write into a file (the editor and set)");
    // No command at all must be allowed, since a bare `tromek` or `tromek 3` names none and goes
    // to the editor.
    app.require_subcommand(0, 1);
    app.footer(
        "Run tromek COMMAND --help for the options of a command.\n\n"
        "Options go before N or FILE; arguments after the first are ignored.\n"
        "Exit status: 0 success; 1 differences found by diff, a write that failed, or\n"
        "trouble after the file was written (which is then said); 2 a refusal (a value out\n"
        "of range, an unknown key, a file that cannot be read or a game not played against\n"
        "the computer), a usage error or output that could not be written, and then no file\n"
        "was changed. Errors go to standard error.");

    CLI::App* dump = app.add_subcommand("dump", "Show a saved game's settings and units.");
    dump->add_option("FILE", args.DumpFile, "the saved game")->required();
    dump->add_flag("--json", args.DumpJson, "as JSON instead of a table");

    CLI::App* set = app.add_subcommand(
        "set", "Change fields of a saved game, through the same rules as the dialogs.");
    set->add_option("FILE", args.SetFile, "the saved game")->required();
    // The vector gathers the arguments left after FILE, and required() asks for at least one.
    set->add_option("KEY=VALUE", args.Assignments, "the fields to change; all of them or none")
        ->required();
    set->add_flag("--dry-run", args.DryRun, "show what would change and write nothing");
    // Bound to the same NoBackup as the program's own flag, so it counts before the command's name
    // as well as after it.
    set->add_flag("--no-backup", args.NoBackup,
                  "keep no backup before the first write into the file");
    set->footer(SetKeysHelp() +
                "\n\nExamples:\n  tromek set GAME.SV0 prestige.axis=30000\n"
                "  tromek set GAME.SV0 axis.units.strength=max unit.12.equipment=\"Tiger I\"");

    CLI::App* diff = app.add_subcommand(
        "diff", "Show the fields that differ between two saved games (status 1 when some do).");
    diff->add_option("OLD", args.DiffFirst, "the first saved game")->required();
    diff->add_option("NEW", args.DiffSecond, "the second saved game")->required();

    for (CLI::App* command : {dump, set, diff})
        command->allow_extras(false);
    // The commands belong to app, so these pointers are valid only as long as app lives.
    args.Dump = dump;
    args.Set = set;
    args.Diff = diff;
}
