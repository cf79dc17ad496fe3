#include "cli/cli_app.h"

#include <CLI/CLI.hpp>

#include "app/game_changes.h"
#include "cli/cli_commands.h"
#include "cli/cli_dump.h"
#include "cli/cli_game.h"
#include "cli/cli_set.h"
#include "cli/cli_values.h"
#include "game/save_file.h"
#include "game/save_flow.h"

namespace {

constexpr int StatusRefused = 2;

// The editor's Save asks; the command line has no one to ask, so it stops and says why.
class TRefuseQuestions : public TSaveQuestions {
  public:
    bool GoOnAfterChange(const std::string& path, TDiskChange change, bool) override {
        Refusal = path + (change == TDiskChange::Gone ? ": gone since it was read."
                                                      : ": changed on the disk since it was read.");
        return false;
    }
    bool SaveWithoutBackup(const std::string& path, const TFileError& why) override {
        Refusal =
            path + ": no backup could be made (" + why.Reason + "); --no-backup saves without one.";
        return false;
    }
    std::string Refusal;
};

int RunDump(const std::string& file, bool json, std::ostream& out) {
    TEditorSession session;
    const TLoadedGame game = LoadGameForCommand(session, file);
    if (json) {
        // A path is bytes and need not be UTF-8; JSON is, so an odd byte becomes U+FFFD.
        out << GameJson(game).dump(2, ' ', false, nlohmann::ordered_json::error_handler_t::replace)
            << "\n";
    } else {
        out << DumpText(game);
    }
    return 0;
}

int RunDiff(const std::string& first, const std::string& second, std::ostream& out) {
    TEditorSession firstSession;
    TEditorSession secondSession;
    const TLoadedGame a = LoadGameForCommand(firstSession, first);
    const TLoadedGame b = LoadGameForCommand(secondSession, second);
    const std::vector<TFieldChange> changes = FieldChanges(a, b);
    out << ChangeLines(changes) << OtherBytesLine(OtherBytesDiffering(a, b));
    return changes.empty() ? 0 : 1;
}

int RunSet(const std::string& file, const std::vector<std::string>& assignments, bool dryRun,
           bool backups, std::ostream& out, std::ostream& err, std::string& written) {
    TEditorSession session;
    session.BackupsEnabled = backups;
    const TLoadedGame before = LoadGameForCommand(session, file);
    ApplyAssignments(session, assignments);
    // What diff then prints between the file before and after: the bytes a store rewrites
    // beside the fields it shows too, such as a unit's no-moves flags.
    const TLoadedGame after = WrittenGame(session, before);
    const std::string changes = ChangeLines(FieldChanges(before, after)) +
                                OtherBytesLine(OtherBytesDiffering(before, after));
    if (dryRun) {
        out << changes << "Nothing written (dry run).\n";
        return 0;
    }
    // Written as the editor's Save writes, also when no field changed: the same bytes result.
    TRefuseQuestions questions;
    const TSaveResult saved = SaveGame(session, questions);
    if (saved.Outcome == TSaveOutcome::Cancelled) throw TRefusal(questions.Refusal);
    if (saved.Written) written = before.Path;
    if (saved.Outcome == TSaveOutcome::Failed) {
        err << "tromek: " << FileErrorLine("Error writing file", saved.Error, before.Path) << "\n";
        return 1;
    }
    out << changes;
    return 0;
}

TCommandLineResult RunCommands(int argc, const char* const* argv, std::ostream& out,
                               std::ostream& err) {
    CLI::App app;
    TCommandArgs args;
    DefineCommands(app, args);
    CLI::App* const dump = args.Dump;
    CLI::App* const set = args.Set;
    CLI::App* const diff = args.Diff;

    // A usage error points to the help of the command it was made in.
    const auto usageError = [&](const std::string& message) {
        std::string help = "tromek";
        for (const CLI::App* command : {dump, set, diff})
            if (command->parsed()) help += " " + command->get_name();
        err << "tromek: " << message << "\nRun " << help << " --help for more information.\n";
        TCommandLineResult refused;
        refused.ExitStatus = StatusRefused;
        return refused;
    };

    TCommandLineResult result;
    try {
        app.parse(argc, argv);
    } catch (const CLI::CallForHelp&) {
        out << app.help();
        return result;
    } catch (const CLI::CallForVersion& version) {
        out << version.what() << "\n";
        return result;
    } catch (const CLI::ParseError& e) {
        return usageError(e.what());
    }

    const bool command = dump->parsed() || set->parsed() || diff->parsed();
    if (command && !app.remaining(true).empty())
        return usageError("the following argument was not expected: " +
                          app.remaining(true).front());
    try {
        if (dump->parsed()) {
            result.ExitStatus = RunDump(args.DumpFile, args.DumpJson, out);
        } else if (set->parsed()) {
            result.ExitStatus = RunSet(args.SetFile, args.Assignments, args.DryRun, !args.NoBackup,
                                       out, err, result.Written);
        } else if (diff->parsed()) {
            result.ExitStatus = RunDiff(args.DiffFirst, args.DiffSecond, out);
        } else {
            result.StartEditor = true;
            result.EditorArgs.emplace_back(argc > 0 ? argv[0] : "tromek");
            if (args.NoBackup) result.EditorArgs.emplace_back("--no-backup");
            for (const std::string& arg : app.remaining())
                result.EditorArgs.push_back(arg);
        }
    } catch (const TRefusal& refusal) {
        err << "tromek: " << refusal.what() << "\n";
        result.ExitStatus = StatusRefused;
    }
    return result;
}

}  // namespace

TCommandLineResult RunCommandLine(int argc, const char* const* argv, std::ostream& out,
                                  std::ostream& err) {
    TCommandLineResult result = RunCommands(argc, argv, out, err);
    // What a command prints is what it is for: output lost on a full disk is trouble, as for
    // diff(1), never a success.
    if (!result.StartEditor && !out.flush()) {
        if (result.Written.empty()) {
            err << "tromek: could not write to standard output.\n";
            result.ExitStatus = StatusRefused;
        } else {
            // Status 2 promises an untouched file: this one was written.
            err << "tromek: could not write to standard output; " << result.Written
                << " was written.\n";
            result.ExitStatus = 1;
        }
    }
    return result;
}
