// SPDX-License-Identifier: GPL-3.0-or-later
#include "ui/FontSubstitutions.h"

#include <QFont>
#include <QFontDatabase>
#include <QFontMetricsF>
#include <QStringList>
#include <QWidget>
#include <algorithm>
#include <cmath>
#include <map>
#include <string>

#include "housekeeping/ListingTexts.h"
#include "platform/Translation.h"
#include "ui/ClassicLook.h"

namespace tarvex::ui {
namespace {

// The design's captions at 8.25 point that may be tight, in English, and the pixels their
// controls leave them: a button's face inside its bevel, a check box's room after its box up to
// its day box, a label's width. In English the tightest are "Kill UnDecoded 7+" and the
// labels; in another language others may be.
struct TightCaption {
    const char* caption;
    double room;
};
constexpr TightCaption kTightCaptions[] = {
    {"&7decode dir", 63},
    {"&Old7plus dir", 63},
    {"&Archives", 63},
    {"&Info Files", 63},
    {"&Setup", 63},
    {"&Close", 63},
    {"&Minimize", 63},
    {"&On Top", 63},
    {"Save Setup", 71},
    {"Cancel", 71},
    {"Move Archives", 86},
    {"Info to Message", 86},
    {"Kill Info Files", 86},
    {"Kill Decoded 7+", 86},
    {"Kill UnDecoded 7+", 86},
    {"Move Archives Path", 101},
    {"Archive Extensions", 97},
    {"Split Extensions", 81},
    {"Info Extensions", 77},
    {"Your CallSign", 69},
};
// The status line inside its bevel, with a three-digit count.
constexpr double kStatusLineRoom = 263;
constexpr int kTightCount = 100;

QString Shown(const char* english) {
    QString caption = QString::fromUtf8(Tr(english));
    caption.remove(u'&');
    return caption;
}

}  // namespace

int DesignFontStretch() {
    // Once for each language the texts are shown in.
    static std::map<std::string, int> stretches;
    const auto [known, added] = stretches.try_emplace(TextLanguage(), 100);
    if (!added) return known->second;
    InstallFontSubstitutions();
    QFont font(QString::fromLatin1(kSansSerif));
    font.setPointSizeF(8.25);
    font.setStyleHint(QFont::SansSerif);
    const QFontMetricsF metrics(font);
    double fit = 1.0;
    for (const TightCaption& tight : kTightCaptions)
        fit = std::min(fit, tight.room / metrics.horizontalAdvance(Shown(tight.caption)));
    for (const char* counted : kEveryCountedListing)
        fit = std::min(fit, kStatusLineRoom / metrics.horizontalAdvance(QString::fromStdString(
                                                  CountedListing(counted, kTightCount))));
    // Never narrower than three quarters: beyond that the text is no longer good to read.
    known->second = std::clamp(static_cast<int>(std::floor(fit * 100)), 75, 100);
    return known->second;
}

void FitDesignFonts(QWidget* window) {
    const int stretch = DesignFontStretch();
    QList<QWidget*> widgets = window->findChildren<QWidget*>();
    widgets.prepend(window);
    for (QWidget* widget : widgets) {
        if (widget->font().family() != QLatin1String(kSansSerif) ||
            widget->font().stretch() == stretch)
            continue;
        QFont font = widget->font();
        font.setStretch(stretch);
        widget->setFont(font);
    }
}

void InstallFontSubstitutions() {
    // Looking the candidates up loads the whole font database, which a run that never shows a
    // window does without; so this runs when the first window is built or shown, and only once.
    static bool installed = false;
    if (installed) return;
    installed = true;
    // Narrow faces of about the same width first, so that the captions fit their buttons as
    // they did; the wide DejaVu Sans only when nothing narrower is there.
    const QStringList candidates = {
        QStringLiteral("Microsoft Sans Serif"),
        QStringLiteral("Arial"),
        QStringLiteral("Liberation Sans"),
        QStringLiteral("Nimbus Sans"),
        QStringLiteral("Helvetica"),
        QStringLiteral("FreeSans"),
        QStringLiteral("Noto Sans"),
        QStringLiteral("DejaVu Sans Condensed"),
        QStringLiteral("DejaVu Sans"),
    };
    QStringList substitutes;
    for (const QString& family : candidates)
        if (QFontDatabase::hasFamily(family)) substitutes << family;
    substitutes << QStringLiteral("sans-serif");
    QFont::insertSubstitutions(QString::fromLatin1(kSansSerif), substitutes);
}

}  // namespace tarvex::ui
