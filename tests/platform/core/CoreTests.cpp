/*
 * Exercises the base layer: object handles, events, number formatting, JSON reading, logging and
 * file writing. `Listener` serves the handle and event tests by adding up what it hears, so the
 * sums tell which methods ran. `Record` and `Parse` serve the JSON tests, where one type covers
 * numbers, enums, colours, lists and nested assets. The log and file tests work on real output:
 * captured standard error and a temporary folder.
 */
#include <gmock/gmock.h>

#include "platform/core/Assets.h"
#include "platform/core/Event.h"
#include "platform/core/Files.h"
#include "platform/core/Log.h"
#include "platform/core/Text.h"
#include "support/TestWorld.h"

namespace rf {
namespace {

struct Listener : Object {
    int heard = 0;
    void Hear(int amount) { heard += amount; }
    // Doubles the amount so that a sum tells this method from `Hear`.
    void HearTwice(int amount) { heard += 2 * amount; }
};

TEST(Ref, StaysNullWhenItsSlotIsReused) {
    auto first = std::make_unique<Listener>();
    const Ref<Listener> handle = first.get();
    const Ref<Object> base = handle;
    first.reset();
    // Built once the first object is gone, so it can take over the freed slot. A handle that
    // remembered just the slot would now point here.
    const Listener second;
    EXPECT_FALSE(handle);
    EXPECT_TRUE(handle == nullptr && base == handle && handle != &second);
    EXPECT_THROW(handle->Hear(1), NullReferenceError);
}

TEST(Event, ComparesByObjectAndMethod) {
    Event<int> event;
    Listener a, b;
    event.Subscribe(&a, &Listener::Hear);
    event.Subscribe(&a, &Listener::HearTwice);
    event.Subscribe(&b, &Listener::Hear);
    event.Unsubscribe(&a, &Listener::Hear);
    event.Raise(1);
    // Only `HearTwice` is left on `a`; dropping `Hear` touched neither it nor the same method on
    // `b`.
    EXPECT_EQ(a.heard, 2);
    EXPECT_EQ(b.heard, 1);
}

TEST(Event, CallsASnapshotAndSkipsTheDead) {
    // Held by pointer so that a handler can destroy the event in the middle of its own `Raise`.
    auto event = std::make_unique<Event<int>>();
    auto dies = std::make_unique<Listener>();
    Listener leaves, joins;
    event->Subscribe([&](int) {
        event->Unsubscribe(&leaves, &Listener::Hear);
        event->Subscribe(&joins, &Listener::Hear);
        dies.reset();
        event.reset();
    });
    // Bound to an object that the first handler destroys, so this call must be skipped.
    event->Subscribe(dies.get(), [](int) { FAIL(); });
    event->Subscribe(&leaves, &Listener::Hear);
    event->Raise(1);
    // Unsubscribed during the raise but still called, since it was in the snapshot; `joins` came
    // too late for it.
    EXPECT_EQ(leaves.heard, 1);
    EXPECT_EQ(joins.heard, 0);
}

TEST(Text, FormatsNumbersForMessages) {
    EXPECT_EQ(FormatNumber(0.1f) + " " + FormatNumber(3) + " " + FormatNumber(1e-5f), "0.1 3 1E-05");
    // Halves round away from zero, a negative that rounds to zero loses its sign, and `FormatUpTo`
    // drops trailing zeros.
    EXPECT_EQ(FormatFixed(2.5, 0) + " " + FormatFixed(-0.001, 2) + " " + FormatUpTo(10.004, 2), "3 0.00 10");
    EXPECT_EQ(FormatVector({1, -2.125f, 0}), "(1.00, -2.13, 0.00)");
}

enum class Mood { Calm, Wild };
// The unused parameter selects the overload for `Mood`. The names must stand in the order of the
// enumerators.
constexpr auto EnumNames(Mood) {
    return std::array{"Calm", "Wild"};
}

struct Record {
    // A narrow type with a default other than zero: 256 is out of range, and a missing key is told
    // apart from a zero.
    uint8_t count = 3;
    Mood mood = Mood::Calm;
    Color tint;
    std::vector<Vec3> points;
    // Read either from an object written in place or from the name of another asset: "absent" is
    // looked up as absent.json.
    std::shared_ptr<const Record> next;

    void Read(JsonObject& json) {
        json.Field("count", count);
        json.Field("mood", mood);
        json.Field("tint", tint);
        json.Field("points", points);
        json.Field("next", next);
    }
};

Record Parse(std::string_view text) {
    Record record;
    JsonValue::Parse(text, "a.json", [&](const JsonValue& json) { ReadJson(json, record); });
    return record;
}

TEST(Json, ReadsRecordsAndKeepsDefaults) {
    const Record record = Parse(R"({"mood": "Wild", "tint": "#ff000000", "next": {"points": [[1, 2, 3]]}})");
    EXPECT_EQ(record.count, 3);
    EXPECT_EQ(record.mood, Mood::Wild);
    // The last two digits are alpha, so this is red with zero opacity.
    EXPECT_EQ(record.tint, Color(1, 0, 0, 0));
    EXPECT_EQ(record.next->points.at(0).z, 3);
}

TEST(Json, ErrorsNameTheFileAndTheKey) {
    const std::pair<const char*, const char*> cases[] = {
        {R"({"cuont": 1})", "a.json: cuont: unknown key"},
        {R"({"count": 256})", "a.json: count: the number is out of range"},
        {R"({"count": -1})", "a.json: count: the number is out of range"},
        {R"({"mood": "Sad"})", "a.json: mood: unknown name 'Sad'"},
        {R"({"next": {"points": [[1, 2, true]]}})", "a.json: next.points[0][2]: expected a number"},
        {R"({"next": "absent"})", "a.json: next: absent.json: no such asset"},
        {R"({"count": )", "a.json: "},
    };
    for (const auto& [text, message] : cases) {
        // Only the start is compared, which leaves the parser's own wording open in the last case.
        EXPECT_THAT([text = text] { Parse(text); }, testing::ThrowsMessage<AssetError>(testing::StartsWith(message)));
    }
}

TEST(Log, ShowsControlCharactersEscapedAndEndsEveryLine) {
    using namespace std::string_literals;
    std::vector<std::string> received;
    const LogSink sink([&](LogLevel, std::string_view text) { received.emplace_back(text); });
    Log::SetEcho(true);
    testing::internal::CaptureStderr();
    // The `s` suffix keeps the text whole; as a plain C string it would end at the null character.
    Log::Warning("{}", "a\0b\x1b[31mc\td\r\x7f"s);
    Log::Info("No files in:\n{}", "next");
    const std::string echoed = testing::internal::GetCapturedStderr();
    // Line breaks pass through unescaped, unlike the tab and the carriage return. The level prefix
    // is in the echo but not in what the sink receives.
    EXPECT_EQ(echoed, "warning: a\\x00b\\x1b[31mc\\x09d\\x0d\\x7f\nNo files in:\nnext\n");
    EXPECT_THAT(received, testing::ElementsAre("a\\x00b\\x1b[31mc\\x09d\\x0d\\x7f", "No files in:\nnext"));
}

TEST(Files, AFailedWriteLeavesTheOldContent) {
    const TemporaryFolder folder;
    const auto file = folder.Path() / "a.txt";
    Files::WriteText(file, "old");
    // Writes go to the .tmp file first. Linking that name to /dev/full makes them fail for lack of
    // space, before the real file is touched.
    std::filesystem::create_symlink("/dev/full", folder.Path() / "a.txt.tmp");
    EXPECT_THROW(Files::WriteText(file, "new"), std::system_error);
    EXPECT_EQ(Files::ReadText(file), "old");
}

}  // namespace
}  // namespace rf
