// The help: every topic opens its page in its language, every link and
// picture of every page resolves, the three languages keep the same pages
// with the same links and pictures, and the names of buttons, options and
// messages the pages quote are the game's own texts in that language.

#include <QDir>
#include <QFile>
#include <QRegularExpression>
#include <QSet>
#include <QTest>
#include <QTextBrowser>
#include <QTextDocument>

#include "config/help_topics.h"
#include "config/string_table.h"
#include "control/ui/help_window.h"

using namespace pebble;
using namespace pebble::ui;

namespace {

// Kept in the same order as kLanguageOffsets, so index i pairs a help folder with its string-table
// offset; quotedNamesAreTheGamesOwnTexts relies on this pairing.
const QStringList kLanguages = {"de", "en", "fr"};
const int kLanguageOffsets[] = {kGermanOffset, kEnglishOffset, kFrenchOffset};

// Reads a page whole and decodes it as UTF-8. A page that cannot be opened gives an empty string,
// so the regex checks that follow simply find nothing in it.
QString ReadPage(const QString& path) {
  QFile file(path);
  return file.open(QIODevice::ReadOnly) ? QString::fromUtf8(file.readAll()) : QString();
}

// Collects capture group 1 of every match, in document order. The dot-matches-everything option
// lets a lazy pattern run across line breaks inside quoted text. Order matters:
// languagesLinkAndShowTheSame compares these lists, so the same links in another order count as a
// difference.
QStringList Captures(const QString& html, const QString& pattern) {
  QStringList found;
  QRegularExpression expression(pattern, QRegularExpression::DotMatchesEverythingOption);
  for (auto match = expression.globalMatch(html); match.hasNext();) found << match.next().captured(1);
  return found;
}

// One line of text with the spaces a page or the string table may put in.
QString Normalized(QString text) {
  // The entity has to become U+00A0 before the '&' is removed, or it would leave "nbsp;" in the
  // text. Both forms then become a plain space, so "Neues&nbsp;Spiel" and "&Neues Spiel" both
  // normalize to "Neues Spiel".
  text.replace("&nbsp;", QString(QChar(0x00A0)));
  text.replace(QChar(0x00A0), ' ');
  text.remove('&');  // access keys of the string table
  return text.simplified();
}

// Every string-table text of one language, normalized the same way as quoted page text, so a
// lookup is an exact match once spaces and access-key marks are evened out.
QSet<QString> TextsOfLanguage(int languageOffset) {
  QSet<QString> texts;
  for (const StringRow& row : StringRows()) {
    texts << Normalized(QString::fromStdString(Text(row.id, languageOffset)));
  }
  return texts;
}

}  // namespace

class HelpTest : public QObject {
  Q_OBJECT

 private slots:
  void initTestCase() {
    // The resources must be registered before any ":/help" path resolves.
    Q_INIT_RESOURCE(pebbledrome);
    HelpBrowser browser;  // makes the help pages known
  }

  // ShowHelp reuses a single help window across the test functions, so whatever window is still
  // current is deleted once, after all of them.
  void cleanupTestCase() { delete CurrentHelpWindow(); }

  // Each language's file list, sorted by name, must equal the English one, so a page missing from
  // or added to one language fails. The size check keeps three empty folders from passing as
  // equal.
  void everyLanguageHasTheSamePages() {
    for (const QString& language : kLanguages) {
      QCOMPARE(QDir(":/help/" + language).entryList(QDir::Files, QDir::Name),
               QDir(":/help/en").entryList(QDir::Files, QDir::Name));
    }
    QVERIFY(QDir(":/help/en").entryList(QDir::Files).size() >= 10);
  }

  // In these rows the thousands pick the language (0 German, 1000 English, 2000 French) and the
  // remainder picks the page; for example, 1013 opens en/news.html. Topic 1999 has no page of its
  // own and falls back to the English start page.
  void topicsOpenTheirPage_data() {
    QTest::addColumn<int>("topic");
    QTest::addColumn<QString>("url");
    QTest::addColumn<QString>("title");
    QTest::newRow("German start") << 0 << "qrc:/help/de/index.html" << "Hilfe";
    QTest::newRow("English start") << 1000 << "qrc:/help/en/index.html" << "Help";
    QTest::newRow("French start") << 2000 << "qrc:/help/fr/index.html" << "Aide";
    QTest::newRow("German news") << 13 << "qrc:/help/de/news.html" << "Neu in Version 4.1";
    QTest::newRow("English news") << 1013 << "qrc:/help/en/news.html" << "What's new in version 4.1";
    QTest::newRow("French news") << 2013 << "qrc:/help/fr/news.html" << "Nouveautés de la version 4.1";
    QTest::newRow("German questions") << 20 << "qrc:/help/de/faq.html" << "Fragen und Antworten";
    QTest::newRow("English questions") << 1020 << "qrc:/help/en/faq.html" << "Questions and answers";
    QTest::newRow("French questions") << 2020 << "qrc:/help/fr/faq.html" << "Questions et réponses";
    QTest::newRow("unknown page") << 1999 << "qrc:/help/en/index.html" << "Help";
  }

  void topicsOpenTheirPage() {
    QFETCH(int, topic);
    QFETCH(QString, url);
    QFETCH(QString, title);
    QWidget game;
    // WA_QuitOnClose must be off on the help window, so that closing it never ends the application
    // by counting as its last window.
    TfrmHelp* help = ShowHelp(&game, topic);
    QVERIFY(help->isVisible());
    QCOMPARE(help->Topic(), topic);
    QCOMPARE(help->Browser()->source().toString(), url);
    QCOMPARE(help->Browser()->documentTitle(), title);
    // The window title is the program name, an en dash, then the page's own document title.
    QCOMPARE(help->windowTitle(), "Pebbledrome! – " + title);
    QVERIFY(!help->testAttribute(Qt::WA_QuitOnClose));
  }

  // One help window, which goes with the window that opened it.
  void oneHelpWindowLivingWithItsOpener() {
    // The opener is allocated on the heap so the test can delete it and watch the help window go
    // with it.
    auto* game = new QWidget;
    TfrmHelp* first = ShowHelp(game, 1000);
    // A second request returns the same window and only switches its topic.
    QCOMPARE(ShowHelp(game, 1020), first);
    QCOMPARE(first->Topic(), 1020);
    // Once closed, the same object is returned and shown again, so closing does not destroy the
    // window.
    first->close();
    QCOMPARE(ShowHelp(game, 1013), first);
    QVERIFY(first->isVisible());
    // Deleting the opener takes the help window with it, and CurrentHelpWindow then reports none.
    delete game;
    QVERIFY(!CurrentHelpWindow());
  }

  void linksAndPicturesResolve() {
    // The browser's loadResource resolves picture sources the way the help window shows them.
    HelpBrowser browser;
    for (const QString& language : kLanguages) {
      for (const QString& page : QDir(":/help/" + language).entryList(QDir::Files)) {
        const QString where = language + "/" + page;
        const QString html = ReadPage(":/help/" + where);
        // Every page declares its own language on its html element.
        QVERIFY2(html.contains("<html lang=\"" + language + "\">"), qPrintable(where));
        for (const QString& link : Captures(html, "href=\"([^\"]+)\"")) {
          // Stylesheets are skipped. Every other href must name a file in the page's own language
          // folder, so links are expected to be plain relative file names.
          if (link.endsWith(".css")) continue;
          QVERIFY2(QFile::exists(":/help/" + language + "/" + link), qPrintable(where + ": " + link));
        }
        for (const QString& source : Captures(html, "src=\"([^\"]+)\"")) {
          const QVariant picture = browser.loadResource(QTextDocument::ImageResource, QUrl(source));
          // loadResource may hand back either a QImage or raw bytes, so both forms are turned into
          // an image before the null check.
          const QImage image = picture.typeId() == QMetaType::QImage ? picture.value<QImage>()
                                                                      : QImage::fromData(picture.toByteArray());
          QVERIFY2(!image.isNull(), qPrintable(where + ": " + source));
        }
      }
    }
  }

  // A translation that forgets a link or a picture shows up here.
  void languagesLinkAndShowTheSame() {
    // English is the reference: each of its pages must exist in German and French with the same
    // links and pictures.
    for (const QString& page : QDir(":/help/en").entryList(QDir::Files)) {
      const QString english = ReadPage(":/help/en/" + page);
      for (const QString& language : {QString("de"), QString("fr")}) {
        const QString translated = ReadPage(":/help/" + language + "/" + page);
        // QCOMPARE on the lists checks count and order as well as the values.
        QCOMPARE(Captures(translated, "href=\"([^\"]+)\""), Captures(english, "href=\"([^\"]+)\""));
        QCOMPARE(Captures(translated, "src=\"([^\"]+)\""), Captures(english, "src=\"([^\"]+)\""));
      }
    }
  }

  // Buttons, options and messages are quoted exactly as the game shows them.
  void quotedNamesAreTheGamesOwnTexts() {
    // i indexes kLanguages and kLanguageOffsets together.
    for (int i = 0; i < kLanguages.size(); ++i) {
      const QSet<QString> texts = TextsOfLanguage(kLanguageOffsets[i]);
      for (const QString& page : QDir(":/help/" + kLanguages[i]).entryList(QDir::Files)) {
        const QString html = ReadPage(":/help/" + kLanguages[i] + "/" + page);
        // Only the text of spans with class ui or msg is checked. The lazy match ends each quote
        // at its first closing span tag.
        for (const QString& quoted : Captures(html, "<span class=\"(?:ui|msg)\">(.*?)</span>")) {
          QVERIFY2(texts.contains(Normalized(quoted)), qPrintable(kLanguages[i] + "/" + page + ": " + quoted));
        }
      }
    }
  }

  void pagesAreReadAsUtf8() {
    HelpBrowser browser;
    // These pages contain umlauts, a typographic apostrophe and guillemets; finding them in the
    // plain text shows the bytes were decoded as UTF-8.
    browser.setSource(QUrl("qrc:/help/de/play.html"));
    QVERIFY(browser.toPlainText().contains("Züge zurücknehmen"));
    browser.setSource(QUrl("qrc:/help/fr/faq.html"));
    QVERIFY(browser.toPlainText().contains("Qu’est-ce que « Voyeur »"));
  }
};

QTEST_MAIN(HelpTest)
#include "help_test.moc"
