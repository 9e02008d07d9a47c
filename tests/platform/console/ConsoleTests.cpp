/*
 * Drives the command registry and the console built on it, from a typed line to the result or the
 * logged message. Functions and component methods are registered by name; their parameter types
 * decide how the words of a line are read and how usage is described. `Invoke` hands the result
 * back to the caller, while `RunAndReport` turns a mistake into a log line that the tests count.
 * The later tests cover tasks that fail after a wait, the order of the console's events, and log
 * lines arriving from worker threads.
 */
#include "platform/console/CommandConsole.h"
#include "platform/tasks/Jobs.h"
#include "platform/tasks/Wait.h"
#include "support/Matchers.h"
#include "support/TestWorld.h"

namespace rf {
namespace {

/// A component whose methods are commands.
struct Lamp : Component {
    bool lit = false;
    Vec3 place;
    void Switch(bool on) { lit = on; }
    bool IsLit() const { return lit; }
    Vec3 Where() const { return place; }
    // Takes seven numbers from a line: three for the vector, three angles for the rotation and one
    // count. The returned text shows the turn and the count, and `Where` shows the place.
    std::string Move(Vec3 to, Quat turn, int times) {
        place = to;
        return FormatVector(EulerAngles(turn), 0) + " x" + std::to_string(times);
    }
};

// Throws only after the wait, so the failure comes in a later frame than the call that started the
// task.
Task<> Dim(float seconds) {
    co_await Wait::Seconds(seconds);
    throw std::runtime_error("the bulb broke");
}

std::string Hello(std::string name) {
    return "hello " + name;
}

struct Console : testing::Test {
    // Runs before each test. Other tests add commands of their own, yet "spawn" must be unknown in
    // one test and the full list must hold just these four and "man" in another, so registrations
    // must not carry over.
    Console() {
        CommandRegistry::Register("switch", &Lamp::Switch, {.help = "Turns the lamp", .parameterNames = {"on"}});
        CommandRegistry::Register("move", &Lamp::Move, {.aliases = {"mv"}, .keepOpen = true});
        CommandRegistry::Register("hello", &Hello);
        CommandRegistry::Register("dim", &Dim);
    }

    // For commands that answer with text; `std::get` throws if the result holds anything else.
    std::string Result(std::string_view line) { return std::get<std::string>(CommandRegistry::Invoke(line)); }

    TestWorld world;
};

TEST_F(Console, ArgumentsAreReadByTheirTypes) {
    Lamp& lamp = world.Spawn<Lamp>();
    // Boolean words are read without regard to case.
    CommandRegistry::Invoke("switch ON");
    EXPECT_TRUE(lamp.lit);
    CommandRegistry::Register("lit", &Lamp::IsLit);
    EXPECT_EQ(Result("lit"), "True");
    CommandRegistry::Register("where", &Lamp::Where);
    // The alias also works in capitals. The brackets and commas belong to the vector, the next
    // three numbers are pitch, yaw and roll, and the 4 is the count.
    EXPECT_EQ(Result("MV (1, 2, 3) 0 90 0 4"), "(0, 90, 0) x4");
    EXPECT_EQ(Result("where"), "(1.00, 2.00, 3.00)");
    EXPECT_EQ(Result("hello \"big world\""), "hello big world");
    Template::Register("crate", [](SceneObject&) {});
    // The unary plus turns the lambda into a plain function pointer, which has parameter types
    // that can be deduced.
    CommandRegistry::Register(
        "spawn", +[](TemplatePtr kind) { return kind->Name(); });
    EXPECT_EQ(Result("spawn crate"), "crate");
}

TEST_F(Console, AMistakeIsNamedAndTheGameGoesOn) {
    const std::pair<const char*, const char*> cases[] = {
        {"jump", "Unknown command 'jump'"},
        {"switch maybe", "switch: expected true or false, not 'maybe'"},
        {"switch", "switch: expected true or false."},
        {"switch on off", "switch: too many arguments."},
        {"move 1 2 nan 0 0 0 1", "move: expected three numbers x y z, not 'nan'"},
        {"move 1 2 3 0 0 0 1.5", "move: expected a whole number, not '1.5'"},
        {"spawn", "Unknown command 'spawn'"},
        {"hello \"open", "A quote is not closed."},
        {"man jump", "man: there is no command named 'jump'."},
    };
    // With a lamp present, a missing target cannot be what these lines report.
    world.Spawn<Lamp>();
    for (const auto& [line, message] : cases) {
        CommandConsole::RunAndReport(line);
        EXPECT_EQ(world.log.Take(std::string("[Console] ") + message), 1) << line;
    }
    // Now there are two lamps, and both must go before the command has no target. The second
    // search therefore has to find the lamp that the first one left.
    world.Spawn<Lamp>().Owner().name = "second";
    SceneObject::FindAny<Lamp>()->Owner().DestroyNow();
    SceneObject::FindAny<Lamp>()->Owner().DestroyNow();
    CommandConsole::RunAndReport("switch on");
    EXPECT_EQ(world.log.Take("[Console] switch needs a Lamp in the scene, and there is none."), 1);
}

TEST_F(Console, ManShowsUsageHelpAndAliases) {
    EXPECT_EQ(Result("man switch"), "switch <on: true or false>\n    Turns the lamp");
    // Asking by alias shows the command under its main name, and parameters without names are
    // described by type alone.
    EXPECT_EQ(Result("man mv"), "move <x y z> <pitch yaw roll> <whole number>\n    also: mv");
    std::vector<std::string> names;
    for (const ConsoleCommand* command : CommandRegistry::All()) names.push_back(command->name);
    // Names come in alphabetical order, and the alias has no entry of its own.
    EXPECT_THAT(names, testing::ElementsAre("dim", "hello", "man", "move", "switch"));
}

TEST_F(Console, ATaskIsAwaitedAndItsFailureReported) {
    CommandConsole::RunAndReport("dim 0.5");
    world.Run(0.4s);
    EXPECT_EQ(world.log.Take("the bulb broke"), 0);
    // Brings the total to 0.6 seconds, past the half second that the task waits.
    world.Run(0.2s);
    EXPECT_EQ(world.log.Take("[Console] dim 0.5: the bulb broke"), 1);
}

TEST_F(Console, ASubmittedLineIsAnnouncedBeforeTheConsoleCloses) {
    CommandConsole& console = world.Spawn<CommandConsole>();
    std::string journal;
    console.OnOpened.Subscribe([&] { journal += "open "; });
    console.OnClosed.Subscribe([&] { journal += "closed "; });
    console.OnCommandInvoked.Subscribe([&](const std::string& line) {
        journal += line + " ";
        // Runs while the line is being announced, so the console must read `closeOnSubmit`
        // afterwards for this to keep it open.
        if (line == "hello keep") console.closeOnSubmit = false;
    });
    console.Toggle();
    console.Submit("hello keep");
    EXPECT_TRUE(console.IsOpen());
    console.closeOnSubmit = true;
    // The static call reaches the console that is already open, as the journal and the history
    // show.
    CommandConsole::Execute("hello you");
    EXPECT_EQ(journal, "open hello keep hello you closed ");
    EXPECT_THAT(console.History(), testing::ElementsAre("hello keep", "hello you"));
    EXPECT_THAT(console.Output(), testing::Contains("hello you"));
}

// Among the job tests, so that it also runs under the thread sanitizer.
TEST(Jobs, LinesThatWorkersLogReachTheConsole) {
    TestWorld world;
    Jobs::SetWorkerCount(3);
    const CommandConsole& console = world.Spawn<CommandConsole>();
    const JobHandle job = Jobs::ParallelFor(300, 1, [](int index) { Log::Info("line {}", index); });
    // The largest size seen while workers are still logging; it shows that the limit holds during
    // the writes as well as at the end.
    size_t seen = 0;
    while (!job.IsCompleted()) seen = std::max(seen, console.Output().size());
    EXPECT_EQ(console.Output().size(), 200u) << "the oldest lines are dropped";
    EXPECT_LE(seen, 200u);
    // The world's log still counts 300 lines, 100 more than the console keeps.
    EXPECT_EQ(world.log.Take("line "), 300);
}

}  // namespace
}  // namespace rf
