/*
 * Writes small scripts into the configs folder, starts them with the exec command and steps the
 * world while they run. Scripts report through a note command that appends words to a shared
 * journal, so the journal shows which lines ran, how often and in what order. Errors are read from
 * the captured log. Further tests cover delays, endless loops, scripts that start other scripts,
 * and which names exec and cfg_list accept as scripts.
 */
#include <sys/stat.h>

#include "platform/console/CommandConsole.h"
#include "platform/core/Application.h"
#include "platform/core/Files.h"
#include "services/console/ConfigExecCommands.h"
#include "services/console/ConsoleCommands.h"
#include "support/TestWorld.h"

namespace rf {
namespace {

namespace fs = std::filesystem;

// Global because the registry is given a plain function, which cannot carry a fixture's state.
Static<std::string> journal;

void Note(std::string word) {
    *journal += word + " ";
}

struct Scripts : testing::Test {
    // The body runs after the world member is built, so the commands are registered inside a live
    // world.
    Scripts() {
        RegisterConsoleCommands();
        CommandRegistry::Register("note", &Note);
    }

    void Write(const std::string& name, const std::string& text) {
        Files::WriteText(ConfigExecCommands::ConfigsDir() / name, text);
    }

    TestWorld world;
};

TEST_F(Scripts, RunAsTheirLinesSay) {
    struct Case {
        const char* script;
        const char* journal;
        const char* logged = nullptr;
    };
    // The nested case runs its inner loop twice in each of three rounds, giving "a a b" three
    // times and then c. An end without a loop is ignored, and a loop without an end reaches to the
    // end of the script. A count of 0 skips the body silently, while x and -1 skip it with an
    // error. An unknown command ends the script, so the b after foo is never noted. A bare delay
    // is treated the same way, even inside a loop. A comment must start its line: after a command,
    // // is just more arguments.
    const Case cases[] = {
        {"", ""},
        {"// loop 2\n  # note x\n\n", ""},
        {"loop 3\n  loop 2\n    note a\n  end\n  note b\nend\nnote c", "a a b a a b a a b c "},
        {"end\nnote a\nEND", "a "},
        {"LOOP 2\nnote a\n// end\nEnd\nnote b", "a a b "},
        {"Loop 2\nnote a", "a a "},
        {"delay 0\ndelay -5\ndelay abc\nnote a", "a "},
        {"loop 0\nnote a\nend\nloop x\nnote b\nend\nnote c", "c ", "exec: invalid loop argument 'x' — expected"},
        {"loop -1\nnote a\nend", "", "exec: invalid loop argument '-1' — expected a number or 'inf'"},
        {"note a\nfoo 1\nnote b", "a ", "[Console] exec test: Unknown command 'foo'"},
        {"loop 2\nnote a\ndelay\nend", "a ", "[Console] exec test: Unknown command 'delay'"},
        {"note a // b\nnote \"c d\"", "", "note: too many arguments."},
    };
    for (const Case& test : cases) {
        SCOPED_TRACE(test.script);
        // The cases share one world and one journal, so words from the case before have to go
        // first.
        journal = "";
        Write("test.cfg", test.script);
        CommandConsole::RunAndReport("exec test");
        world.Step(10);
        EXPECT_EQ(*journal, test.journal);
        if (test.logged) {
            EXPECT_EQ(world.log.Take(test.logged), 1);
        }
    }
}

TEST_F(Scripts, ADelayWaitsAndAnEndlessLoopYieldsToTheFrame) {
    Write("slow.cfg", "note a\nDelay 500\nnote b\nloop inf\nnote c\nend");
    CommandConsole::RunAndReport("exec slow");
    // The delay is in milliseconds: at 0.4 s the script still waits, and at 0.6 s the 500 have
    // passed. The exact number of c's depends on the frames run since, hence StartsWith.
    world.Run(0.4s);
    EXPECT_EQ(*journal, "a ");
    world.Run(0.2s);
    EXPECT_THAT(*journal, testing::StartsWith("a b c c "));
    CommandConsole::RunAndReport("loop_stop");
    const std::string stopped = *journal;
    world.Step(5);
    EXPECT_EQ(*journal, stopped);
    // Nothing runs any more, so this second stop gives the other message. Both are checked below,
    // once each.
    CommandConsole::RunAndReport("loop_stop");
    EXPECT_EQ(world.log.Take("exec: loop stopped"), 1);
    EXPECT_EQ(world.log.Take("exec: no infinite loop is running"), 1);
}

TEST_F(Scripts, AScriptThatRunsItselfGoesOnAFrameAtATimeUntilStopped) {
    Write("self.cfg", "note a\nexec self\nnote never");
    CommandConsole::RunAndReport("exec self.cfg");
    world.Step(100);
    // One a from the exec command itself and one from each of the 100 steps. The nested exec
    // replaces the running script, so the line after it is never reached.
    EXPECT_EQ(std::ranges::count(*journal, 'a'), 101);
    EXPECT_EQ(journal->find("never"), std::string::npos);
    CommandConsole::RunAndReport("loop_stop");
    const std::string stopped = *journal;
    world.Step(3);
    EXPECT_EQ(*journal, stopped);
}

TEST_F(Scripts, ALaterScriptStopsTheRunningOneAndAMissingOneDoesNot) {
    Write("one.cfg", "loop inf\nnote 1\nend");
    Write("two.cfg", "note 2");
    CommandConsole::RunAndReport("exec one");
    world.Step(2);
    CommandConsole::RunAndReport("exec three");
    EXPECT_EQ(world.log.Take("exec: 'three.cfg' not found in " + ConfigExecCommands::ConfigsDir().string()), 1);
    world.Step(2);
    CommandConsole::RunAndReport("exec two");
    world.Step(3);
    // The loop notes once when started and once per frame: 1 + 2 + 2 makes five. The failed exec
    // in the middle did not interrupt it, while the exec of two.cfg ended it before another 1.
    EXPECT_EQ(*journal, "1 1 1 1 1 2 ");

    Write("bad.cfg", "foo");
    Write("caller.cfg", "exec bad");
    CommandConsole::RunAndReport("exec caller");
    world.Step(3);
    // The message names the script that holds the bad line, not its caller.
    EXPECT_EQ(world.log.Take("[Console] exec bad: Unknown command 'foo'"), 1);
}

TEST_F(Scripts, ANameThatLeadsOutsideTheFolderIsNotFound) {
    Write("inside.cfg", "note in");
    // This file has to exist, so that "../outside" is refused for where it leads and not because
    // nothing is there.
    Files::WriteText(Application::DataFolder() / "outside.cfg", "note out");
    fs::create_symlink(ConfigExecCommands::ConfigsDir() / "inside.cfg", ConfigExecCommands::ConfigsDir() / "link.cfg");
    const std::string absolute = (ConfigExecCommands::ConfigsDir() / "inside.cfg").string();
    // The link and the absolute path both lead to a real script inside the folder and are still
    // refused. The relative "./inside" below stays in the folder and runs, so the journal ends up
    // with a single word.
    for (const std::string& name :
         std::vector<std::string>{"../outside", "link", absolute, "inside.txt", "sub/../../outside.cfg"}) {
        CommandConsole::RunAndReport("exec \"" + name + "\"");
        world.Step();
        EXPECT_EQ(world.log.Take("not found in"), 1) << name;
    }
    CommandConsole::RunAndReport("exec ./inside");
    world.Step();
    EXPECT_EQ(*journal, "in ");
}

TEST_F(Scripts, TheFolderIsListedAndShown) {
    CommandConsole::RunAndReport("cfg_list");
    EXPECT_EQ(world.log.Take("No .cfg files found in:\n" + ConfigExecCommands::ConfigsDir().string()), 1);
    Write("b.cfg", "");
    Write("a.cfg", "");
    Write("c.txt", "");
    // Named like scripts, but exec refuses them: a link, a folder and a pipe.
    const fs::path folder = ConfigExecCommands::ConfigsDir();
    fs::create_symlink(folder / "a.cfg", folder / "link.cfg");
    fs::create_directory(folder / "folder.cfg");
    // Opening a pipe for reading blocks until something writes to it, so a version of exec that
    // opened it would hang here instead of failing.
    ASSERT_EQ(mkfifo((folder / "pipe.cfg").c_str(), 0600), 0);
    for (const char* refused : {"link", "folder", "pipe"}) {
        CommandConsole::RunAndReport(fmt::format("exec {}", refused));
        world.Step();
        EXPECT_EQ(world.log.Take("not found in"), 1) << refused;
    }
    CommandConsole::RunAndReport("cfg_list");
    CommandConsole::RunAndReport("cfg_path");
    std::vector<std::string> lines;
    for (const LogCapture::Line& line : world.log.Lines()) lines.push_back(line.text);
    // The names come out sorted, although b.cfg was written first. The refusals were taken from
    // the log above, so just the output of the last two commands is left.
    EXPECT_THAT(lines, testing::ElementsAre("a.cfg", "b.cfg", ConfigExecCommands::ConfigsDir().string()));
}

}  // namespace
}  // namespace rf
