// The command line run in-process in a temporary game directory, its output caught.
#pragma once

#include <gtest/gtest.h>
#include <stdlib.h>

#include <nlohmann/json.hpp>

#include <sstream>
#include <string>
#include <vector>

#include "cli/cli_app.h"
#include "game/save_file.h"
#include "support/environment.h"
#include "support/save_file_builder.h"
#include "support/temp_dir.h"
#include "sys/backups.h"

struct TCliRun {
    TCommandLineResult Result;
    std::string Out;
    std::string Err;
};

class CliTest : public ::testing::Test {
  public:
    void SetUp() override {
        ResetBackups();
        // Backups go to a directory of the test's own, never to the user's.
        stateHome_.emplace(StateHomeVariable, state.Path());
        here_ = std::make_unique<TChangeDirScope>(dir.Path());
    }
    void TearDown() override {
        here_.reset();
        stateHome_.reset();
        ResetBackups();
    }

    static TCliRun Run(const std::vector<std::string>& args) {
        std::ostringstream out;
        std::ostringstream err;
        TCliRun run;
        run.Result = RunInto(args, out, err);
        run.Out = out.str();
        run.Err = err.str();
        return run;
    }

    // What dump --json says of a saved game; a dump that fails fails the test.
    static nlohmann::json DumpJson(const std::string& file) {
        const TCliRun run = Run({"dump", file, "--json"});
        EXPECT_EQ(run.Result.ExitStatus, 0) << run.Err;
        return nlohmann::json::parse(run.Out);
    }

    // The command line after the program's name, its output going to out and err.
    static TCommandLineResult RunInto(std::vector<std::string> args, std::ostream& out,
                                      std::ostream& err) {
        args.insert(args.begin(), "tromek");
        std::vector<const char*> argv;
        for (const std::string& arg : args)
            argv.push_back(arg.c_str());
        return RunCommandLine(static_cast<int>(argv.size()), argv.data(), out, err);
    }

    // A scenario game of 1939, Poland, with one Axis unit and one Allied unit.
    static TSaveFileBuilder PolandGame() {
        TSaveFileBuilder b(1, 5);
        TUnitSpec unit;
        unit.Name = "1st Panzer";
        unit.Equipment = 31;
        unit.Strength = 10;
        b.Unit(0, unit);
        unit.Name = "Polish Inf";
        unit.Equipment = 119;
        b.Unit(1, unit);
        return b;
    }

    std::string Write(const std::string& name, const TSaveFileBuilder& builder) {
        const std::string path = dir / name;
        EXPECT_TRUE(builder.WriteTo(path));
        return path;
    }

    TTempDir dir;
    TTempDir state;  // $XDG_STATE_HOME
    std::optional<TEnvironmentVariable> stateHome_;

  private:
    std::unique_ptr<TChangeDirScope> here_;
};
