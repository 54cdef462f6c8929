// Every reader of My Macros asks the current source. A list that stands in
// for today's editor is made current while the registry key holds another,
// stale list: nothing may come from the key, and an entry whose path the
// code page cannot hold keeps its place but names no macro.
#include "MyMacrosSource.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "MacroLookup.h"
#include "PluginSettings.h"
#include "RegistryPaths.h"
#include "TestHive.h"

using testing_support::TestHive;

namespace {

const std::string kOne = "C:\\Macros\\one.jsee";
const std::string kTidy = "C:\\Macros\\tidy.jsee";
const std::string kStamp = "C:\\Macros\\stamp.jsee";
const std::string kAsShown = "C:\\Macros\\caf?.jsee";

// The editor's list, read by counting: the key's list is {tidy, stamp}.
class ListSource final : public MyMacrosSource {
public:
    explicit ListSource(std::vector<MyMacro> list) : _list(std::move(list)) {}

    std::vector<MyMacro> List() const override {
        ++lists;
        return _list;
    }

    mutable int lists = 0;

private:
    std::vector<MyMacro> _list;
};

// The source is current for the scope; the registry key again after it.
class UsingSource {
public:
    explicit UsingSource(const MyMacrosSource& source) { UseMyMacrosSource(&source); }
    ~UsingSource() { UseMyMacrosSource(nullptr); }
    UsingSource(const UsingSource&) = delete;
    UsingSource& operator=(const UsingSource&) = delete;
};

class MyMacrosSourceTest : public ::testing::Test {
protected:
    void SetUp() override { TestHive::SetMyMacros({kTidy, kStamp}); }

    TestHive hive;
    const ListSource editor{{{kOne, true}, {kAsShown, false}, {kTidy, true}, {kStamp, true}}};
};

TEST_F(MyMacrosSourceTest, EveryLookupAsksTheCurrentSource) {
    const struct {
        std::string path;
        std::int32_t number;  // in the editor's list; the key would say tidy 1, stamp 2
    } probes[] = {{kOne, 1}, {kAsShown, 0}, {kTidy, 3}, {kStamp, 4}, {"", 0}};
    {
        UsingSource using_(editor);
        const MyMacrosSnapshot snapshot = MyMacrosSnapshot::Read();
        MacroNumberResolver resolver;
        for (const auto& p : probes) {
            SCOPED_TRACE(p.path);
            EXPECT_EQ(p.number, snapshot.Find(p.path));
            EXPECT_EQ(p.number, resolver.Resolve(p.path));
        }
        const std::vector<MyMacro> list = ReadMyMacros();
        ASSERT_EQ(list.size(), 4u);
        EXPECT_EQ(list[1].path, kAsShown);
        EXPECT_FALSE(list[1].exact);
    }
    // And the key once the source is gone.
    EXPECT_EQ(1, MyMacrosSnapshot::Read().Find(kTidy));
    EXPECT_EQ(2, MyMacrosSnapshot::Read().Find(kStamp));
}

// The load fills in missing numbers from the source, in one reading; the
// renewal replaces every number, of every association, in one reading.
TEST_F(MyMacrosSourceTest, LoadAndRenewalReadTheSourceOnce) {
    const std::string key = std::string(kPluginKeyPath);
    TestHive::SetDword(key + "\\EVENT_FILE_OPENED", "Related", 1);
    TestHive::SetDword(key + "\\EVENT_FILE_OPENED", "Number", 3);
    TestHive::SetString(key + "\\EVENT_FILE_OPENED", "Macro1", kTidy);
    TestHive::SetDword(key + "\\EVENT_FILE_OPENED", "Macro1.num", 1);
    TestHive::SetString(key + "\\EVENT_FILE_OPENED", "Macro2", kStamp);
    TestHive::SetString(key + "\\EVENT_FILE_OPENED", "Macro3", kAsShown);
    TestHive::SetDword(key + "\\EVENT_CHANGE", "Related", 0);
    TestHive::SetDword(key + "\\EVENT_CHANGE", "Number", 1);
    TestHive::SetString(key + "\\EVENT_CHANGE", "Macro1", kOne);
    TestHive::SetDword(key + "\\EVENT_CHANGE", "Macro1.num", 4);

    UsingSource using_(editor);
    PluginSettings settings;
    settings.Load(kPluginKeyPath);
    EXPECT_EQ(editor.lists, 1);
    auto numbers = [&](const char* name) {
        std::vector<std::int32_t> found;
        for (const EventAssociation& a : settings.associations) {
            if (std::string(a.event->name) != name) continue;
            for (const MacroRef& m : a.macros) found.push_back(m.number);
        }
        return found;
    };
    // Stored numbers as stored; the missing ones from the editor's list (the key has stamp at 2).
    EXPECT_EQ(numbers("EVENT_FILE_OPENED"), (std::vector<std::int32_t>{1, 4, 0}));
    EXPECT_EQ(numbers("EVENT_CHANGE"), (std::vector<std::int32_t>{4}));

    settings.RenewMacroNumbers();
    EXPECT_EQ(editor.lists, 2) << "one reading, not one question per macro";
    EXPECT_EQ(numbers("EVENT_FILE_OPENED"), (std::vector<std::int32_t>{3, 4, 0}));
    EXPECT_EQ(numbers("EVENT_CHANGE"), (std::vector<std::int32_t>{1})) << "renewed though not enabled";
}

// A source that gives no answer (today's editor with no live window to ask)
// is not an empty list: the renewal keeps every number and says so, and a
// snapshot finds nothing. An empty answer is an empty list.
class SilentSource final : public MyMacrosSource {
public:
    std::vector<MyMacro> List() const override { return {}; }
    std::shared_ptr<const std::vector<MyMacro>> Reading() const override { return nullptr; }
};

TEST_F(MyMacrosSourceTest, NoAnswerKeepsTheNumbersAnEmptyAnswerClearsThem) {
    PluginSettings settings;
    settings.associations[0].macros = {{kTidy, 3}, {kStamp, 7}};
    const SilentSource silent;
    {
        UsingSource using_(silent);
        EXPECT_FALSE(settings.RenewMacroNumbers());
        EXPECT_EQ(settings.associations[0].macros[0].number, 3);
        EXPECT_EQ(settings.associations[0].macros[1].number, 7);
        EXPECT_FALSE(MyMacrosSnapshot::Read().Answered());
        EXPECT_EQ(MyMacrosSnapshot::Read().Find(kTidy), 0);
    }
    const ListSource empty{{}};
    UsingSource using_(empty);
    EXPECT_TRUE(settings.RenewMacroNumbers());
    EXPECT_EQ(settings.associations[0].macros[0].number, 0);
    EXPECT_EQ(settings.associations[0].macros[1].number, 0);
}

}  // namespace
