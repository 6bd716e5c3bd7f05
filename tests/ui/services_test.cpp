// The services around the windows, with real widgets: window placement kept
// in the store, sounds by file or by name, and the message when older
// settings cannot be moved over.

#include <QFile>
#include <QGuiApplication>
#include <QImage>
#include <QScreen>
#include <QTest>
#include <QWidget>
#include <cstdlib>
#include <optional>
#include <string>

#include "config/store_fixture.h"
#include "config/settings_model.h"
#include "config/ui/settings_migration.h"
#include "config/ui/wave_player.h"
#include "config/ui/window_placement.h"
#include "support/scripted_prompter.h"

namespace pebble {
namespace {

// Records each source it is asked to play into a vector the caller owns and gives back a fixed
// answer. Only a reference is held, so the vector must outlive the sink.
class RecordingSink final : public SoundSink {
 public:
  // The answer defaults to true. Passing false lets a test check that the player's result is the
  // sink's own answer.
  explicit RecordingSink(std::vector<QUrl>& played, bool answer = true) : played_(played), answer_(answer) {}
  bool Play(const QUrl& source) override {
    played_.push_back(source);
    return answer_;
  }

 private:
  std::vector<QUrl>& played_;
  bool answer_;
};

// A window that stores its placement whenever it moves or changes size.
class SelfSavingWindow final : public QWidget {
 public:
  // The name matters: a name starting with "frm" is stored under the rest of it, as
  // placementRoundTrip shows, so this window's values live in the "Hints" section.
  explicit SelfSavingWindow(WindowPlacement& placement) : placement_(placement) {
    setObjectName(QStringLiteral("frmHints"));
  }
  int saves = 0;

 protected:
  // Every move and resize calls Save, including those the window system reports later for a
  // restore. This lets aRestoreDoesNotWriteBack count the saves and check the writes apart.
  void moveEvent(QMoveEvent*) override { Save(); }
  void resizeEvent(QResizeEvent*) override { Save(); }

 private:
  void Save() {
    // Counts calls to saveWindowPos, not writes; whether anything is written is WindowPlacement's
    // decision.
    ++saves;
    placement_.saveWindowPos(*this);
  }
  WindowPlacement& placement_;
};

}  // namespace

}  // namespace pebble

using namespace pebble;

class ServicesTest : public QObject {
  Q_OBJECT

 private:
  // The placement refers to the store, and the store owns the recording backend. cleanup()
  // therefore resets them in the reverse of the order init() builds them.
  std::unique_ptr<test::TempConfigDirs> dirs_;
  std::unique_ptr<SettingsStore> store_;
  std::unique_ptr<WindowPlacement> placement_;
  // Not owned: it points into the backend that store_ owns and is valid only until store_ is
  // reset.
  test::RecordingBackend* recorder_ = nullptr;

 private slots:
  void init() {
    // The temporary folders exist before the file backend is built on XdgHiveFiles(). The
    // migration test writes dirs_->MachineFile() and expects this store to read it.
    dirs_ = std::make_unique<test::TempConfigDirs>();
    // The recorder wraps the file backend, so every write reaches the files and is also listed in
    // writes.
    auto recorder = std::make_unique<test::RecordingBackend>(std::make_unique<FileRegistryBackend>(XdgHiveFiles()));
    recorder_ = recorder.get();
    store_ = std::make_unique<SettingsStore>(std::move(recorder), kPebbledromeProgRoot);
    placement_ = std::make_unique<WindowPlacement>(*store_);
  }
  void cleanup() {
    placement_.reset();
    store_.reset();
    dirs_.reset();
  }

  void placementRoundTrip() {
    QWidget window;
    window.setObjectName(QStringLiteral("frmHints"));
    window.show();
    window.move(120, 130);  // left and top are the frame's, the size the client area's
    window.resize(300, 200);
    // Stores four keys in "Hints": Links and Oben from the frame position, Breite and Höhe from
    // the client size.
    placement_->saveWindowPos(window);
    QCOMPARE(store_->ReadRegInt("Hints", "Links", 0), 120);
    QCOMPARE(store_->ReadRegInt("Hints", "Oben", 0), 130);
    QCOMPARE(store_->ReadRegInt("Hints", "Breite", 0), 300);
    QCOMPARE(store_->ReadRegInt("Hints", "Höhe", 0), 200);

    QWidget again;
    again.setObjectName(QStringLiteral("frmHints"));
    // The rectangle passed is only a default; the stored values win, so the 1, 2, 3, 4 given here
    // never show.
    placement_->setWindowPos(again, QRect(1, 2, 3, 4));
    QCOMPARE(QRect(again.pos(), again.size()), QRect(120, 130, 300, 200));

    QWidget other;  // named without the prefix: its full name is the section
    other.setObjectName(QStringLiteral("Report"));
    other.setGeometry(40, 50, 200, 100);
    placement_->saveWindowPos(other);
    QCOMPARE(store_->ReadRegInt("Report", "Links", 0), 40);
  }

  void placementDefaultsWhenNothingIsStored() {
    QWidget window;
    window.setObjectName(QStringLiteral("frmCountDown"));
    // With nothing stored the default is used as given, and restoring writes nothing.
    placement_->setWindowPos(window, QRect(50, 60, 210, 110));
    QCOMPARE(window.geometry(), QRect(50, 60, 210, 110));
    QVERIFY(recorder_->writes.empty());

    window.resize(100, 90);
    store_->SaveRegInt("CountDown", "Links", 70);
    // Only Links is stored. The left edge 70 comes from the store, the top edge 6 from the
    // default, and the size stays 100 x 90, because the zero size of the default is not applied.
    placement_->setWindowPosOnly(window, QRect(5, 6, 0, 0));
    QCOMPARE(window.geometry(), QRect(70, 6, 100, 90));
  }

  void nothingIsSavedForAMinimisedOrMaximisedWindow() {
    QWidget window;
    window.setObjectName(QStringLiteral("frmHints"));
    window.showMaximized();
    // A maximised or minimised window writes nothing. After showNormal a single save writes the
    // four values: left, top, width and height.
    placement_->saveWindowPos(window);
    window.showMinimized();
    placement_->saveWindowPos(window);
    QVERIFY(recorder_->writes.empty());
    window.showNormal();
    placement_->saveWindowPos(window);
    QCOMPARE(recorder_->writes.size(), size_t{4});
  }

  void aRestoreDoesNotWriteBack() {
    SelfSavingWindow window(*placement_);
    window.setGeometry(10, 10, 100, 100);
    window.show();
    QCoreApplication::processEvents();
    // The section is cleared so that only Links and Breite are stored. The writes and saves made
    // while setting up are then reset, so that only the restore's effects are counted.
    store_->RemoveKey("Hints");
    store_->SaveRegInt("Hints", "Links", 33);
    store_->SaveRegInt("Hints", "Breite", 250);
    recorder_->writes.clear();
    window.saves = 0;

    // Expected result: left 33 and width 250 come from the store, top 20 and height 160 from the
    // default, giving 33, 20, 250, 160.
    placement_->setWindowPos(window, QRect(10, 20, 150, 160));
    // The flag is already off when setWindowPos returns. The window's own move and resize events,
    // which arrive in processEvents below, must still produce no writes.
    QVERIFY(!placement_->restoringPlacement());
    QCoreApplication::processEvents();  // the window system reports the change later

    QVERIFY(window.saves > 0);           // the restore did move the window ...
    QVERIFY(recorder_->writes.empty());  // ... and wrote nothing back
    QCOMPARE(QRect(window.pos(), window.size()), QRect(33, 20, 250, 160));

    // Once the player moves the window, saving writes again. Höhe now holds 160, the height the
    // restore set, which was not stored before.
    window.move(44, 20);  // the player moves it
    QCoreApplication::processEvents();
    QCOMPARE(store_->ReadRegInt("Hints", "Links", 0), 44);
    QCOMPARE(store_->ReadRegInt("Hints", "Höhe", 0), 160);
  }

  void aPlacementOffEveryScreenIsBroughtBack() {
    // The stored position lies far off every screen; the window is brought into the primary
    // screen's available area. Its size stays the default because none is stored.
    const QRect screen = QGuiApplication::primaryScreen()->availableGeometry();
    store_->SaveRegInt("Hints", "Links", screen.right() + 5000);
    store_->SaveRegInt("Hints", "Oben", -3000);
    QWidget window;
    window.setObjectName(QStringLiteral("frmHints"));
    placement_->setWindowPos(window, QRect(0, 0, 200, 150));
    QVERIFY2(screen.contains(window.geometry()), qPrintable(QStringLiteral("%1,%2").arg(window.x()).arg(window.y())));
    QCOMPARE(window.size(), QSize(200, 150));

    // A position that can be reached is used unchanged.
    store_->SaveRegInt("Hints", "Links", screen.left() + 20);  // reachable: used as stored
    store_->SaveRegInt("Hints", "Oben", screen.top() + 30);
    placement_->setWindowPos(window, QRect(0, 0, 200, 150));
    QCOMPARE(window.pos(), QPoint(screen.left() + 20, screen.top() + 30));
  }

  // A damaged or hostile settings file may hold any number, up to the limits
  // of a 32-bit value: the window still lands on a screen in a size it can show.
  void aPlacementNearTheIntegerLimitLandsOnAScreen() {
    const QRect screen = QGuiApplication::primaryScreen()->availableGeometry();
    // Both ends of the 32-bit range are tried, each written into all four values at once.
    for (const int stored : {0x7fffffff, -0x7fffffff - 1}) {
      for (const char* name : {"Links", "Oben", "Breite", "Höhe"}) store_->SaveRegInt("Hints", name, stored);
      QWidget window;
      window.setObjectName(QStringLiteral("frmHints"));
      placement_->setWindowPos(window, QRect(0, 0, 200, 150));
      // The size is kept within kPlacementLimit, and the position must land inside the primary
      // screen's available area.
      QVERIFY2(window.width() <= kPlacementLimit && window.height() <= kPlacementLimit,
               qPrintable(QStringLiteral("%1 x %2").arg(window.width()).arg(window.height())));
      QVERIFY2(screen.contains(window.pos()), qPrintable(QStringLiteral("%1,%2").arg(window.x()).arg(window.y())));
      // Restoring only the position from the same extreme values must also land on the screen.
      placement_->setWindowPosOnly(window, QRect(0, 0, 0, 0));
      QVERIFY(screen.contains(window.pos()));
    }
    // The main window's left edge is clamped to kPlacementLimit. Its top is the default 10, since
    // kValueMainTop is not stored in this fresh store.
    store_->SaveRegInt(kRootSection, kValueMainLeft, 0x7fffffff);
    QCOMPARE(StoredWindowPosition(*store_, kRootSection, kValueMainLeft, kValueMainTop, QPoint(10, 10)),
             QPoint(kPlacementLimit, 10));
  }

  void playWavePlaysFilesAndBuiltInSounds() {
    const QString folder = QString::fromStdString(dirs_->Root().string()) + QStringLiteral("/");
    // The three files cover a built-in name without an extension, a file with an upper-case
    // extension and one with a lower-case extension.
    for (const char* name : {"SND_HIT", "klang.WAV", "leise.wav"}) {
      QFile file(folder + QString::fromLatin1(name));
      QVERIFY(file.open(QIODevice::WriteOnly));
      // Four bytes are enough, because the recording sink never decodes what it is given.
      file.write("RIFF");
    }
    std::vector<QUrl> played;
    WavePlayer player(folder);  // the folder stands in for the built-in sounds
    QVERIFY(!player.HasSink());
    // Without a sink an unknown name fails. The check after it makes sure that failing did not
    // open an audio output as a side effect.
    QVERIFY(!player.PlayWave(QStringLiteral("SND_NOSUCH")));
    QVERIFY2(!player.HasSink(), "nothing to play opens no audio output");
    // The player takes ownership of the sink, which keeps a reference to played.
    player.SetSink(std::make_unique<RecordingSink>(played));

    struct Case {
      QString name;
      QString file;  // empty: nothing plays
    };
    // Names are matched to built-in sounds without regard to case, as "snd_hit" shows. Full paths
    // are played only when the file exists. A missing path, an unknown name and the empty string
    // play nothing.
    const Case cases[] = {
        {QStringLiteral("SND_HIT"), folder + QStringLiteral("SND_HIT")},
        {QStringLiteral("snd_hit"), folder + QStringLiteral("SND_HIT")},
        {folder + QStringLiteral("klang.WAV"), folder + QStringLiteral("klang.WAV")},
        {folder + QStringLiteral("leise.wav"), folder + QStringLiteral("leise.wav")},
        {folder + QStringLiteral("fehlt.wav"), QString()},
        {folder + QStringLiteral("SND_HIT.wav"), QString()},  // a file name, and no such file
        {QStringLiteral("klang"), QString()},                 // a name, and no such sound
        {QString(), QString()},
    };
    for (const auto& c : cases) {
      played.clear();
      // The result is true exactly when something was played, and each call hands the sink at most
      // one local-file URL.
      QCOMPARE(player.PlayWave(c.name), !c.file.isEmpty());
      if (c.file.isEmpty()) {
        QVERIFY2(played.empty(), qPrintable(c.name));
      } else {
        QCOMPARE(played.size(), size_t{1});
        QCOMPARE(played[0], QUrl::fromLocalFile(c.file));
      }
    }

    player.SetSink(std::make_unique<RecordingSink>(played, false));
    QVERIFY2(!player.PlayWave(QStringLiteral("SND_HIT")), "the sink's answer is the result");
  }

  // Without an audio device this shows only that the sound module is found
  // and that sounds can be asked for one after another without harm; with
  // one, the second replaces the first.
  void thePlatformSinkTakesSoundAfterSound() {
    // Each file is a complete 8-bit mono PCM wave of 1100 samples at 11025 Hz, about a tenth of a
    // second. Its RIFF size field is 36 plus the 1100 data bytes.
    const auto folder = dirs_->Root();
    for (const char* name : {"eins.wav", "zwei.wav"}) {
      QByteArray wave("RIFF");
      const quint32 samples = 1100;
      // Multi-byte header values are written lowest byte first, as the wave format requires.
      auto put32 = [&](quint32 v) { for (int i = 0; i < 4; ++i) wave.append(char(v >> (8 * i))); };
      auto put16 = [&](quint16 v) { wave.append(char(v)); wave.append(char(v >> 8)); };
      put32(36 + samples);
      wave.append("WAVEfmt ");
      // The format chunk: 16 bytes long, PCM (1), one channel, 11025 Hz, a byte rate of 11025 and
      // a block alignment of one byte, since each sample is one byte, and 8 bits per sample.
      put32(16); put16(1); put16(1); put32(11025); put32(11025); put16(1); put16(8);
      wave.append("data");
      put32(samples);
      // A square wave around the 8-bit midpoint 128: ten samples at 88, then ten at 168, and so
      // on.
      for (quint32 i = 0; i < samples; ++i) wave.append(char(128 + ((i / 10) % 2 ? 40 : -40)));
      QFile file(QString::fromStdString((folder / name).string()));
      QVERIFY(file.open(QIODevice::WriteOnly));
      file.write(wave);
    }
    // The sink must exist. Play's answers are not checked; the three calls only show that sounds
    // can follow one another.
    auto sink = MakePlatformSoundSink();
    QVERIFY2(sink, "the sound module beside the program gives an audio output");
    sink->Play(QUrl::fromLocalFile(QString::fromStdString((folder / "eins.wav").string())));
    sink->Play(QUrl::fromLocalFile(QString::fromStdString((folder / "zwei.wav").string())));
    sink->Play(QUrl::fromLocalFile(QString::fromStdString((folder / "eins.wav").string())));
    // The short wait gives the output time to start before the sink is destroyed at the end of the
    // scope.
    QTest::qWait(50);
  }

  void theGamesSoundsAreBuiltIn() {
    if (!QFile::exists(QStringLiteral(":/res/SND_HIT"))) QSKIP("the sound resources are not built in yet");
    for (const char* name : {"SND_DROP", "SND_END", "SND_EXPLODE", "SND_HIT", "SND_HITANI", "SND_MISSILE",
                             "SND_NOHIT", "SND_UNDO", "SND_WON"}) {
      // Each of the game's sound names maps to a URL under qrc:/res/ with the same name.
      QCOMPARE(WaveSource(QString::fromLatin1(name)), QUrl(QStringLiteral("qrc:/res/") + QString::fromLatin1(name)));
    }
    std::vector<QUrl> played;
    // A player built without a folder plays the built-in resources.
    WavePlayer player;
    player.SetSink(std::make_unique<RecordingSink>(played));
    QVERIFY(player.PlayWave(QStringLiteral("SND_UNDO")));
    QCOMPARE(played.size(), size_t{1});
  }

  void aFailedMigrationIsToldOnceAndASuccessfulOneSilently() {
    // The installed prompter collects every message shown in said.
    testing::InstalledPrompter prompter;
    // A machine-wide settings file holding Version 40, which the store is to copy into the user's
    // settings.
    test::WriteText(dirs_->MachineFile(),
                    "Windows Registry Editor Version 5.00\n\n"
                    "[HKEY_LOCAL_MACHINE\\SOFTWARE\\Varnex-Soft\\Pebbledrome]\n\"Version\"=dword:00000028\n");
    // A folder placed at the path of the temporary copy makes storing the copy fail, so the
    // migration reports an error.
    std::filesystem::create_directories(dirs_->UserFile().string() + ".tmp");  // the copy cannot be stored
    // Nothing stored names a language yet: the system's is the game's.
    const char* const ambient = std::getenv("LC_ALL");
    const std::optional<std::string> savedLocale = ambient ? std::optional<std::string>(ambient) : std::nullopt;
    const struct {
      const char* locale;
      const char* said;
    } languages[] = {
        {"en_GB.UTF-8", "error: Error while copying the registry information."},
        {"de_DE.UTF-8", "error: Fehler beim Kopieren der Registrierungsdaten."},
        {"fr_FR.UTF-8", "error: Erreur lors de la copie des informations du Registre."},
    };
    // Each failing run reports exactly one message, prefixed "error:", in the language of the
    // current locale.
    for (const auto& language : languages) {
      setenv("LC_ALL", language.locale, 1);
      prompter.said.clear();
      ui::MigrateOlderSettings(*store_, nullptr);
      QCOMPARE(prompter.said, QStringList({QString::fromUtf8(language.said)}));
    }
    if (savedLocale) setenv("LC_ALL", savedLocale->c_str(), 1);
    else unsetenv("LC_ALL");

    prompter.said.clear();
    // With the blocking folder removed the migration succeeds without a message, and Version 40
    // arrives in the root section.
    std::filesystem::remove(dirs_->UserFile().string() + ".tmp");
    ui::MigrateOlderSettings(*store_, nullptr);
    QVERIFY(prompter.said.isEmpty());
    QCOMPARE(store_->ReadRegInt("", "Version", 0), 40);
    // A second run has nothing to copy and stays silent too.
    ui::MigrateOlderSettings(*store_, nullptr);  // nothing left to do
    QVERIFY(prompter.said.isEmpty());
  }
};

QTEST_MAIN(ServicesTest)
#include "services_test.moc"
