// SPDX-License-Identifier: GPL-3.0-or-later
// Every caption fits its control with the design's geometry, in whichever face the design font
// resolves to; CTest runs these once more with only the fonts of a fresh Debian machine.
#include <QCheckBox>
#include <QFontInfo>
#include <QLabel>
#include <QPushButton>
#include <QStyle>
#include <QStyleOptionButton>
#include <iostream>

#include "UiFixture.h"
#include "ui/Panel.h"
#include "ui/SetupDialog.h"

namespace tarvex::test {
namespace {

class CaptionFitTest : public UiTest {
protected:
    void SetUp() override {
        WriteSettings();
        Start();
        QTest::mouseClick(MainControl("cmdSetup"), Qt::LeftButton);
        ASSERT_NE(views->setupDialog(), nullptr);
        std::cout << "design font: "
                  << QFontInfo(MainControl("cmd7decode")->font()).family().toStdString()
                  << ", stretch " << MainControl("cmd7decode")->font().stretch() << "\n";
    }
    static int Advance(QWidget* control, QString caption) {
        caption.remove(u'&');
        return control->fontMetrics().horizontalAdvance(caption);
    }
};

TEST_F(CaptionFitTest, ButtonCaptionsFitInsideTheirBevels) {
    QList<QPushButton*> buttons = MainWindow()->findChildren<QPushButton*>();
    for (QPushButton* b : views->setupDialog()->findChildren<QPushButton*>()) buttons.push_back(b);
    ASSERT_EQ(buttons.size(), 13);
    for (QPushButton* button : buttons)
        EXPECT_LE(Advance(button, button->text()), button->width() - 6)
            << button->objectName().toStdString();
}

TEST_F(CaptionFitTest, CheckBoxCaptionsKeepClearOfTheirDayBoxes) {
    for (QCheckBox* box : views->setupDialog()->findChildren<QCheckBox*>()) {
        QStyleOptionButton option;
        option.initFrom(box);
        option.text = box->text();
        const int textLeft =
            box->style()->subElementRect(QStyle::SE_CheckBoxContents, &option, box).left();
        // The day boxes start at 1740 twips, 112 pixels right of the check boxes' left edge.
        EXPECT_LE(textLeft + Advance(box, box->text()), 112 - 3) << box->objectName().toStdString();
    }
}

TEST_F(CaptionFitTest, LabelsAndTheStatusLineShowTheirWholeText) {
    for (QLabel* label : views->setupDialog()->findChildren<QLabel*>()) {
        if (label->text().isEmpty()) continue;  // the picture
        EXPECT_LE(Advance(label, label->text()), label->width())
            << label->objectName().toStdString();
    }
    auto* status = MainControl<ui::Panel>("VSElastic2");
    program.housekeeping.VSElastic2.SetText("We have 100 Undecoded 7plus Files in 7decode dir.");
    EXPECT_LE(Advance(status, status->caption()), status->width() - 6);
}

TEST_F(CaptionFitTest, AnAccessKeyIsUnderlinedAtLeastFourPixelsWide) {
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
