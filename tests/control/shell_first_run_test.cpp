// The first-run actions of a new version and the help topics they open.

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "config/help_topics.h"
#include "control/shell_first_run.h"

using namespace pebble;

namespace {

// A shell double that records each first-run action as a string, in call order, so a test compares
// the whole sequence at once; help is recorded with its topic number.
class RecordingShell : public FirstRunShell {
 public:
  std::vector<std::string> calls;
  void ShowHelp(int topic) override { calls.push_back("help " + std::to_string(topic)); }
  void CreateDesktopShortcut() override { calls.push_back("shortcut"); }
  void RegisterSavedGameType() override { calls.push_back("file type"); }
};

using Calls = std::vector<std::string>;

}  // namespace

// By the expected calls, help opens only on an update and never on the very first start, with
// topic 13 on the language's offset, so English gives 1000 + 13 = 1013.
TEST(ShellFirstRunTest, ActivationInTheFirstGameOfANewVersion) {
  struct Case {
    const char* name;
    FirstRunFacts facts;
    Calls calls;
  } cases[] = {
      {"same version", {false, false, 1000, 1}, {}},
      {"same version, nothing stored", {false, true, 1000, 1}, {}},
      {"very first start", {true, true, 0, 1}, {"shortcut", "file type"}},
      {"update, German", {true, false, 0, 1}, {"help 13", "shortcut", "file type"}},
      {"update, English", {true, false, 1000, 1}, {"help 1013", "shortcut", "file type"}},
      {"update, French", {true, false, 2000, 1}, {"help 2013", "shortcut", "file type"}},
  };
  // Each case gets a fresh FirstRunActions, so no case sees help already opened by another.
  for (const Case& c : cases) {
    FirstRunActions actions;
    RecordingShell shell;
    actions.OnActivate(c.facts, shell);
    EXPECT_EQ(shell.calls, c.calls) << c.name;
  }
}

// Closing the help activates the main window again; that must not reopen it,
// while shortcut and file type are made at every activation of that game.
TEST(ShellFirstRunTest, HelpOpensOncePerGameTheRestAtEveryActivation) {
  FirstRunActions actions;
  RecordingShell shell;
  const FirstRunFacts update{true, false, 1000, 1};
  // The same facts twice: the second activation repeats only shortcut and file type, not the help.
  actions.OnActivate(update, shell);
  actions.OnActivate(update, shell);
  EXPECT_EQ(shell.calls, (Calls{"help 1013", "shortcut", "file type", "shortcut", "file type"}));

  shell.calls.clear();
  // With the first fact false, as in the same-version cases above, nothing is done at all.
  actions.OnActivate({false, false, 1000, 2}, shell);
  EXPECT_TRUE(shell.calls.empty()) << "the next game finds the version stored";
  // A later version change in the same run opens help again, here as French: 2000 + 13 = 2013.
  actions.OnActivate({true, false, 2000, 3}, shell);
  EXPECT_EQ(shell.calls, (Calls{"help 2013", "shortcut", "file type"})) << "another version change later in the run";
}

// Out-of-range and negative topics fall back to English: 1999, 3000 and -1 give en/index.html,
// while 3020 keeps its page as en/faq.html.
TEST(ShellHelpTest, TopicsNameThePageOfTheirLanguage) {
  struct Case {
    int topic;
    const char* page;
  } cases[] = {
      {0, "de/index.html"},      {13, "de/news.html"},     {20, "de/faq.html"},
      {1000, "en/index.html"},   {1013, "en/news.html"},   {1020, "en/faq.html"},
      {2000, "fr/index.html"},   {2013, "fr/news.html"},   {2020, "fr/faq.html"},
      {1001, "en/play.html"},    {2006, "fr/options.html"}, {7, "de/keys.html"},
      {1999, "en/index.html"},   {3000, "en/index.html"},  {3020, "en/faq.html"},
      {-1, "en/index.html"},
  };
  // The topic is streamed after the check, so a failing row names itself.
  for (const Case& c : cases) EXPECT_EQ(HelpPagePath(c.topic), c.page) << c.topic;
}
