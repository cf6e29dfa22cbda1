/*
 * Checks the French translation from both ends: the catalogue's messages against the built file
 * and the sources, and the texts that windows, dialogs and errors show. initTestCase() must
 * succeed first, since it installs the translator for the whole run and parses the catalogue into
 * the list that the message check walks. The later tests build their objects after that, so tr()
 * already answers in French while their texts are set.
 */
#include "app/mainwindow.h"
#include "base/projectparams.h"
#include "control/panelwiring.h"
#include "dialogs/newprojectdialog.h"
#include "document/project.h"
#include "document/projectfile.h"
#include "gtt/gttexchanger.h"
#include "guess/patternguesser.h"

#include "keyboardaccess.h"
#include "usersettings.h"

#include <QBuffer>
#include <QFile>
#include <QLabel>
#include <QMenuBar>
#include <QProcess>
#include <QRegularExpression>
#include <QSet>
#include <QTemporaryDir>
#include <QTest>
#include <QTranslator>
#include <QXmlStreamReader>

// The French catalogue as built next to the program: every message of the source catalogue is
// finished, keeps its placeholders, and the built file gives it back; the widgets, dialogs and
// file errors speak French once it is installed.
class TestTranslation : public QObject
{
    Q_OBJECT

    struct Message
    {
        QString context;
        QString source;
        QString translation;
        bool finished = false;
        QStringList pluralForms; // a message that depends on a count: one text per form
    };

    QTranslator translator;
    QList<Message> messages;

    // Flattens the nested XML into one list, giving each message the last context name seen before
    // it. A file that cannot be opened gives an empty list.
    static QList<Message> readCatalogue(const QString &fileName)
    {
        QList<Message> found;
        QFile file(fileName);
        if (!file.open(QIODevice::ReadOnly))
            return found;
        QXmlStreamReader xml(&file);
        QString context;
        Message message;
        bool numerus = false;
        // readNextStartElement() also returns false at a closing tag, so the loop goes on until
        // the document ends or an XML error stops it.
        while (xml.readNextStartElement() || !xml.atEnd()) {
            if (!xml.isStartElement())
                continue;
            const auto name = xml.name();
            if (name == QLatin1String("TS") || name == QLatin1String("context")) {
                continue;
            } else if (name == QLatin1String("name")) {
                context = xml.readElementText();
            } else if (name == QLatin1String("message")) {
                message = Message{context, {}, {}, false, {}};
                numerus = xml.attributes().value("numerus") == QLatin1String("yes");
            } else if (name == QLatin1String("source")) {
                message.source = xml.readElementText();
            } else if (name == QLatin1String("translation")) {
                // Unfinished, vanished and obsolete entries all carry a type, so an empty one
                // means finished.
                message.finished = xml.attributes().value("type").isEmpty();
                // A plural translation holds child elements instead of text, on which
                // readElementText() would report an error.
                if (numerus) {
                    while (xml.readNextStartElement())
                        message.pluralForms << xml.readElementText();
                    message.translation = message.pluralForms.value(0);
                } else {
                    message.translation = xml.readElementText();
                }
                found << message;
            } else {
                xml.skipCurrentElement();
            }
        }
        return found;
    }

    // Collects the marks a translation has to keep, as a set, so order and repeats do not count.
    // "&Open %1" gives & and %1. The pattern passes over entities, and also %n, which the plural
    // check tests itself.
    static QSet<QString> placeholders(const QString &text)
    {
        static const QRegularExpression marker("%[1-9]|<[^>]*>|&(?![a-z]+;)\\w");
        QSet<QString> found;
        for (auto it = marker.globalMatch(text); it.hasNext();) {
            const QString mark = it.next().captured();
            // A mnemonic must survive the translation, on a letter of the translation's own.
            found.insert(mark.startsWith('&') ? QStringLiteral("&") : mark);
        }
        return found;
    }

  private slots:
    void initTestCase()
    {
        Q_INIT_RESOURCE(icons);
        usersettings::isolate();
        QVERIFY2(translator.load("velmorante_fr", VELMORANTE_QM_DIR),
                 "velmorante_fr.qm was not built next to the program");
        QVERIFY(QCoreApplication::installTranslator(&translator));
        messages = readCatalogue(VELMORANTE_TS_DIR "/velmorante_fr.ts");
        // An empty list would let the message check pass without looking at anything.
        QVERIFY(!messages.isEmpty());
    }

    void everyMessageIsTranslated()
    {
        for (const Message &m : qAsConst(messages)) {
            const QString where = m.context + ": " + m.source;
            QVERIFY2(m.finished && !m.translation.isEmpty(), qPrintable(where));
            if (!m.pluralForms.isEmpty()) {
                // French has two forms: one for 0 and 1, the other from 2 on.
                QCOMPARE(m.pluralForms.size(), 2);
                for (int form = 0; form < 2; ++form) {
                    const QString &text = m.pluralForms.at(form);
                    QVERIFY2(text.contains(QLatin1String("%n")), qPrintable(where));
                    QVERIFY2(placeholders(text) == placeholders(m.source), qPrintable(where));
                    // The count picks the form: 1 for the first, 2 for the second. QTranslator
                    // leaves %n in place, so the raw texts can be compared.
                    const QString built = translator.translate(
                        m.context.toUtf8(), m.source.toUtf8(), nullptr, form + 1);
                    QVERIFY2(built == text, qPrintable(where + " -> " + built));
                }
                continue;
            }
            QVERIFY2(placeholders(m.translation) == placeholders(m.source), qPrintable(where));
            const QString built = translator.translate(m.context.toUtf8(), m.source.toUtf8());
            QVERIFY2(built == m.translation, qPrintable(where + " -> " + built));
        }
    }

    // The catalogue holds every text the sources pass to tr(), and none they no longer use:
    // the message extractor run over the sources finds nothing new and nothing gone.
    void catalogueMatchesTheSources()
    {
        QTemporaryDir dir;
        QVERIFY(dir.isValid());
        // lupdate rewrites the catalogue it is given, so it works on a copy.
        const QString copy = dir.filePath("velmorante_fr.ts");
        QVERIFY(QFile::copy(VELMORANTE_TS_DIR "/velmorante_fr.ts", copy));
        QProcess lupdate;
        lupdate.start(VELMORANTE_LUPDATE,
                      {"-silent", "-locations", "none", VELMORANTE_SOURCE_DIR "/src", "-ts", copy});
        // Allows two minutes; a program that could not be started also gives false here.
        QVERIFY(lupdate.waitForFinished(120000));
        QCOMPARE(lupdate.exitCode(), 0);
        QStringList mismatched;
        for (const Message &m : readCatalogue(copy)) {
            // New texts come in as unfinished and dropped ones as vanished, so both are caught by
            // the same test.
            if (!m.finished)
                mismatched << m.context + ": " + m.source;
        }
        QVERIFY2(mismatched.isEmpty(), qPrintable(mismatched.join('\n')));
    }

    void mainWindowClaimIsFrench()
    {
        auto *project = new Project();
        // The window takes over the project, so deleting the window is enough.
        auto *window = new MainWindow(std::unique_ptr<Project>(project));
        auto *claim = window->findChild<QLabel *>("claimLabel");
        QVERIFY(claim);
        // The no-break space before the colon is part of the expected text; a plain space would
        // not match.
        QCOMPARE(claim->text(),
                 QString::fromUtf8("Peignez une bande tissée aux cartes\u00a0: Velmorante trouve "
                                   "comment enfiler et tourner chaque carte."));
        window->close();
        delete window;
    }

    // The French menus keep a letter of their own for every entry, in both click modes.
    void frenchKeyboardAccessWithoutClashes()
    {
        auto *project = new Project();
        auto *window = new MainWindow(std::unique_ptr<Project>(project));
        {
            const QStringList problems = keyboardaccess::problems(window);
            QVERIFY2(problems.isEmpty(), qPrintable(problems.join('\n')));
        }
        // In rotations click mode two entries change their text: they keep a letter too.
        for (const char *text : {"&Flip mounts S/Z", "Set pattern &rotations"}) {
            // The window stays in its starting mode, so these two are looked up in the catalogue
            // instead of being read from the menus.
            const QString shown = QCoreApplication::translate("MainWindow", text);
            QVERIFY2(!keyboardaccess::mnemonic(shown).isEmpty(), qPrintable(shown));
        }
        window->close();
        delete window;
    }

    void dialogTitleIsFrench()
    {
        ProjectParams params;
        // The title is set during construction, so the dialog need not be shown.
        NewProjectDialog dialog(&params);
        QCOMPARE(dialog.windowTitle(), QString::fromUtf8("Créer un nouveau projet"));
    }

    void fileErrorIsFrench()
    {
        // An in-memory buffer takes the place of a project file on disk, and has to be open for
        // reading before it is checked.
        QByteArray garbage("not a project at all");
        QBuffer buffer(&garbage);
        QVERIFY(buffer.open(QIODevice::ReadOnly));
        QCOMPARE(ProjectFile::check(&buffer).message(),
                 QString::fromUtf8(
                     "Le fichier de projet est endommagé ou n'est pas un projet Velmorante"));
    }
};

QTEST_MAIN(TestTranslation)
#include "tst_translation.moc"
