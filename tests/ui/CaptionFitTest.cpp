// SPDX-License-Identifier: GPL-3.0-or-later
// In every language of the catalogue, every caption of every window fits its control with the
// design's geometry, measured with the control's own font, in whichever face the design font
// resolves to (CTest runs these once more with only the fonts of a fresh Debian machine); and
// each window's access keys stay unique as far as the English ones are.
#include <QAbstractButton>
#include <QCheckBox>
#include <QComboBox>
#include <QFontInfo>
#include <QLabel>
#include <QLineEdit>
#include <QStyle>
#include <QStyleOptionButton>
#include <iostream>
#include <map>
#include <set>
#include <string>
#include <vector>

#include "UiFixture.h"
#include "housekeeping/ListingTexts.h"
#include "platform/EmbeddedCatalogues.h"
#include "support/LanguageScope.h"
#include "ui/AboutBox.h"
#include "ui/Panel.h"
#include "ui/PanelButton.h"
#include "ui/SetupDialog.h"

namespace tarvex::test {
namespace {

// The languages the windows are shown in: the English source first, then each catalogue the
// program has.
std::vector<std::string> Languages() {
    std::vector<std::string> languages = {"C"};
    for (std::size_t i = 0; i < kEmbeddedCatalogueCount; ++i)
        languages.emplace_back(kEmbeddedCatalogues[i].language);
    return languages;
}

// Chooses the language before the program is made, and restores it after it is gone.
struct InLanguage {
    explicit InLanguage(const std::string& language) : scope(language) {}
    LanguageScope scope;
};

// The program with all its windows open, in one language.
class OpenWindows : private InLanguage, public UiTest {
public:
    explicit OpenWindows(const std::string& language) : InLanguage(language) {
        WriteSettings();
        Start();
        program.OpenSetup();
        program.OpenAbout();
    }
    void TestBody() override {}
    using UiTest::MainWindow;

    // The windows whose captions are measured, by object name.
    std::vector<QWidget*> Windows() const {
        return {MainWindow(), views->setupDialog(), views->aboutBox()};
    }
    ui::Panel* StatusLine() const { return MainControl<ui::Panel>("VSElastic2"); }
};

// What one caption needs and what its control gives it.
struct Fit {
    std::string control;
    QString caption;
    int needed;     // width, or height for a caption of several lines
    int available;  // the same, inside the control
};

QString WithoutAccessKey(QString caption) {
    const qsizetype key = caption.indexOf(u'&');
    if (key >= 0) caption.remove(key, 1);
    return caption;
}

// A wrapped caption needs its lines' height in its area, and no word wider than the area.
void MeasureWrapped(std::vector<Fit>& fits, const std::string& name, const QString& caption,
                    const QFontMetrics& metrics, const QRect& area, int flags) {
    const QRect laidOut = metrics.boundingRect(area, flags | Qt::TextWordWrap, caption);
    fits.push_back({name + " (height)", caption, laidOut.height(), area.height()});
    for (const QString& word : caption.split(QRegularExpression(QStringLiteral("\\s+"))))
        fits.push_back({name + " (word)", word, metrics.horizontalAdvance(word), area.width()});
}

// Every caption a window shows, measured against its control.
std::vector<Fit> Measure(QWidget* window) {
    std::vector<Fit> fits;
    for (QWidget* control : window->findChildren<QWidget*>()) {
        const std::string name =
            window->objectName().toStdString() + "." + control->objectName().toStdString();
        const QFontMetrics metrics = control->fontMetrics();
        if (auto* button = qobject_cast<ui::PanelButton*>(control)) {
            const QString caption = WithoutAccessKey(button->text());
            fits.push_back(
                {name, caption, metrics.horizontalAdvance(caption), button->captionArea().width()});
        } else if (auto* box = qobject_cast<QCheckBox*>(control)) {
            QStyleOptionButton option;
            option.initFrom(box);
            option.text = box->text();
            const QRect text =
                box->style()->subElementRect(QStyle::SE_CheckBoxContents, &option, box);
            const QString caption = WithoutAccessKey(box->text());
            fits.push_back(
                {name, caption, text.left() + metrics.horizontalAdvance(caption), box->width()});
        } else if (auto* label = qobject_cast<QLabel*>(control);
                   label && !label->text().isEmpty()) {
            const QString caption = WithoutAccessKey(label->text());
            const QRect area = label->contentsRect().adjusted(label->indent(), 0, 0, 0);
            if (label->wordWrap())
                MeasureWrapped(fits, name, caption, metrics, area, int(label->alignment()));
            else
                fits.push_back({name, caption, metrics.horizontalAdvance(caption), area.width()});
        } else if (auto* panel = qobject_cast<ui::Panel*>(control);
                   panel && !panel->caption().isEmpty()) {
            const QRect area = panel->captionArea();
            if (panel->caption().contains(u'\n') || window->objectName() == "TARVABT")
                MeasureWrapped(fits, name, panel->caption(), metrics, area, Qt::AlignCenter);
            else
                fits.push_back({name, panel->caption(), metrics.horizontalAdvance(panel->caption()),
                                area.width()});
        } else if (auto* combo = qobject_cast<QComboBox*>(control)) {
            // Each run mode, as the text field shows it once chosen.
            const QLineEdit* field = combo->lineEdit();
            const QMargins margins = field->textMargins();
            for (int i = 0; i < combo->count(); ++i)
                fits.push_back({name + " entry", combo->itemText(i),
                                field->fontMetrics().horizontalAdvance(combo->itemText(i)),
                                field->width() - margins.left() - margins.right() - 4});
        }
    }
    return fits;
}

// Each control's access key, by control: the character after its caption's "&", as a capital.
std::map<std::string, QChar> AccessKeys(QWidget* window) {
    std::map<std::string, QChar> keys;
    for (QWidget* control : window->findChildren<QWidget*>()) {
        QString caption;
        if (auto* button = qobject_cast<QAbstractButton*>(control))
            caption = button->text();
        else if (auto* label = qobject_cast<QLabel*>(control))
            caption = label->text();
        const qsizetype key = caption.indexOf(u'&');
        if (key >= 0 && key + 1 < caption.size())
            keys[control->objectName().toStdString()] = caption.at(key + 1).toUpper();
    }
    return keys;
}

// The pairs of controls that share an access key.
std::set<std::pair<std::string, std::string>> Shared(const std::map<std::string, QChar>& keys) {
    std::set<std::pair<std::string, std::string>> shared;
    for (const auto& [first, key] : keys)
        for (const auto& [second, other] : keys)
            if (first < second && key == other) shared.insert({first, second});
    return shared;
}

TEST(CaptionFitTest, EveryCaptionFitsItsControlInEveryLanguage) {
    ASSERT_GT(Languages().size(), 1u) << "no catalogue to measure";
    for (const std::string& language : Languages()) {
        const OpenWindows open(language);
        std::cout << language << ": design font "
                  << QFontInfo(open.StatusLine()->font()).family().toStdString() << ", stretch "
                  << open.StatusLine()->font().stretch() << "\n";
        std::vector<Fit> fits;
        for (QWidget* window : open.Windows()) {
            ASSERT_NE(window, nullptr) << language;
            const std::vector<Fit> measured = Measure(window);
            fits.insert(fits.end(), measured.begin(), measured.end());
        }
        // The status line with its first text and each text the listings write, with a
        // three-digit count.
        ui::Panel* status = open.StatusLine();
        std::vector<std::string> texts = {Tr("Loading the User SetUp from INI File")};
        for (const char* none : kEveryEmptyListing) texts.emplace_back(Tr(none));
        for (const char* counted : kEveryCountedListing)
            texts.push_back(CountedListing(counted, 100));
        for (const std::string& text : texts) {
            const QString caption = QString::fromStdString(text);
            fits.push_back({"TARVEX.VSElastic2", caption,
                            status->fontMetrics().horizontalAdvance(caption),
                            status->captionArea().width()});
        }
        ASSERT_GT(fits.size(), 30u) << language;
        for (const Fit& fit : fits)
            EXPECT_LE(fit.needed, fit.available)
                << language << ": " << fit.control << " \"" << fit.caption.toStdString()
                << "\" needs " << fit.needed << " pixels of " << fit.available;
    }
}

TEST(CaptionFitTest, AccessKeysStayUniqueInEachWindowAsFarAsTheEnglishOnes) {
    std::map<std::string, std::map<std::string, QChar>> english;
    for (const std::string& language : Languages()) {
        const OpenWindows open(language);
        for (QWidget* window : open.Windows()) {
            const std::string name = window->objectName().toStdString();
            const std::map<std::string, QChar> keys = AccessKeys(window);
            if (language == Languages().front()) {
                english[name] = keys;
                continue;
            }
            // Every control that has a key in English keeps one, and no two share one unless
            // they share it in English too.
            for (const auto& [control, key] : english[name])
                EXPECT_TRUE(keys.count(control)) << language << ": " << name << "." << control
                                                 << " lost its access key " << key.toLatin1();
            for (const auto& pair : Shared(keys))
                EXPECT_TRUE(Shared(english[name]).count(pair))
                    << language << ": " << name << "." << pair.first << " and " << pair.second
                    << " share the access key " << keys.at(pair.first).toLatin1();
        }
    }
    // The English design's one shared key, which the check above lets every language keep.
    EXPECT_EQ(Shared(english["TARVEX"]),
              (std::set<std::pair<std::string, std::string>>{{"cmdOld7plus", "cmdOnTop"}}));
}

// Alt and a button's underlined letter click it in every language; a letter that an earlier
// button of the tab order has already is that button's alone.
TEST(CaptionFitTest, EachMainWindowButtonAnswersItsAccessKeyInEveryLanguage) {
    for (const std::string& language : Languages()) {
        const OpenWindows open(language);
        std::set<QKeySequence> taken;
        // Made in the tab order.
        const QList<ui::PanelButton*> buttons = open.MainWindow()->findChildren<ui::PanelButton*>();
        ASSERT_EQ(buttons.size(), ui::MainWindow::kButtonCount) << language;
        for (ui::PanelButton* button : buttons) {
            const QKeySequence key = QKeySequence::mnemonic(button->text());
            ASSERT_FALSE(key.isEmpty()) << language << ": " << button->text().toStdString();
            const QKeySequence expected = taken.insert(key).second ? key : QKeySequence();
            EXPECT_EQ(button->shortcut().toString().toStdString(),
                      expected.toString().toStdString())
                << language << ": " << button->objectName().toStdString() << " \""
                << button->text().toStdString() << "\"";
        }
    }
}

class AccessKeyUnderline : public UiTest {};

TEST_F(AccessKeyUnderline, IsAtLeastFourPixelsWide) {
    WriteSettings();
    Start();
    for (const char* name : {"cmdInfoFiles", "cmd7decode"}) {
        const QImage image = MainControl(name)->grab().toImage();
        // The lowest row with dark pixels inside the bevel is the underline's.
        int longest = 0;
        for (int y = image.height() - 4; y > 2 && longest == 0; --y) {
            int run = 0;
            for (int x = 3; x < image.width() - 3; ++x) {
                run = image.pixelColor(x, y).lightness() < 64 ? run + 1 : 0;
                longest = std::max(longest, run);
            }
        }
        EXPECT_GE(longest, 4) << name;
    }
}

}  // namespace
}  // namespace tarvex::test
