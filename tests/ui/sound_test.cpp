// The game's sounds and the audio output: a game with sounds off loads nothing
// of the audio back end, however it is played; the first sound after they are
// turned on loads the sound module beside the program, and it plays. A module
// that cannot be loaded leaves the sounds off, with one line in the log.

#include <QDir>
#include <QLibraryInfo>
#include <QTemporaryDir>
#include <QtTest>
#include <algorithm>
#include <memory>

#include "config/ui/sound_module_loader.h"
#include "config/ui/wave_player.h"
#include "control/ui/tfrm_game.h"
#include "support/audio_libraries.h"
#include "ui/window_fixture.h"

using namespace pebble;
using namespace pebble::ui;
using namespace pebble::testing;

namespace {

QStringList AudioLibrariesHere() { return AudioLibrariesIn(QStringLiteral("/proc/self/maps")); }

bool HasLibrary(const QStringList& libraries, const QString& name) {
  return std::any_of(libraries.begin(), libraries.end(), [&](const QString& l) { return l.startsWith(name); });
}

void Click(TfrmGame& w, std::int32_t index) {
  QTest::mouseClick(w.imgMain(), Qt::LeftButton, {}, CellCentre(w.GetGame().GetField(), index));
}

// The first stone that stands alone: a click on it removes nothing.
std::int32_t FirstLoneStone(const Field& field) {
  for (std::int32_t i = 0; i < field.Size(); ++i)
    if (field[i].Occupied && field[i].Kind == skNormal && field[i].SameColorCount == 0) return i;
  return -1;
}

}  // namespace

class SoundTest : public QObject {
  Q_OBJECT

 private slots:
  void initTestCase() { Q_INIT_RESOURCE(pebbledrome); }

  // One process, in this order: the back end must not be there before the first sound.
  void theAudioBackEndWaitsForTheFirstSound() {
    if (!QFile::exists(QStringLiteral("/proc/self/maps"))) QSKIP("no memory map to read on this system");
    WindowHome home;
    home.Store().SaveRegInt(kRootSection, kValueVersion, kSettingsVersion);  // no first start's desktop entries
    auto w = OpenWindow(home.Store(), {"animations:no", "sounds:no", "resize:no"});
    QCOMPARE(AudioLibrariesHere(), QStringList());

    // Moves, a click on a lone stone, an undo and a new game, all without sounds.
    for (int move = 0; move < 3; ++move) Click(*w, FirstMovable(w->GetGame().GetField()));
    if (const std::int32_t lone = FirstLoneStone(w->GetGame().GetField()); lone >= 0) Click(*w, lone);
    w->RunHistory(false);
    w->bttStartClick();
    QCoreApplication::processEvents();
    QCOMPARE(AudioLibrariesHere(), QStringList());

    GameSettings on = w->Settings();
    on.soundsOn = true;
    w->UpdateSettings(on);
    QCOMPARE(AudioLibrariesHere(), QStringList());
    Click(*w, FirstMovable(w->GetGame().GetField()));
    const QStringList loaded = AudioLibrariesHere();
    QVERIFY2(HasLibrary(loaded, "pebbledrome-sound.") && HasLibrary(loaded, "libQt6Multimedia.so"), qPrintable(loaded.join(' ')));

    // The module's sink starts a sound of the game's own.
    WavePlayer player;
    QVERIFY(player.PlayWave(QStringLiteral("SND_HIT")));
    QVERIFY(player.HasSink());
    QVERIFY(home.Prompter().said.isEmpty());
  }

  void aModuleThatCannotBeLoadedIsToldInOneLine_data() {
    QTest::addColumn<QString>("path");
    static QTemporaryDir folder;
    QFile notALibrary(folder.filePath("pebbledrome-sound.so"));
    if (notALibrary.open(QIODevice::WriteOnly)) notALibrary.write("not a library");
    QTest::newRow("missing") << folder.filePath("missing/pebbledrome-sound.so");
    QTest::newRow("not a library") << notALibrary.fileName();
    // A real library without the module's factory: one of Qt's picture plugins.
    const QString plugin = QLibraryInfo::path(QLibraryInfo::PluginsPath) + "/imageformats/libqgif.so";
    if (QFile::exists(plugin)) QTest::newRow("no factory") << plugin;
  }

  void aModuleThatCannotBeLoadedIsToldInOneLine() {
    QFETCH(QString, path);
    QTest::ignoreMessage(QtWarningMsg,
                         QRegularExpression("^Sounds are off for this run: .*" + QRegularExpression::escape(path)));
    QVERIFY(LoadSoundModule(path) == nullptr);
  }
};

QTEST_MAIN(SoundTest)
#include "sound_test.moc"
