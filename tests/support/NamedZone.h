// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QTimeZone>
#include <optional>
#include <string>

#include "support/ManualClock.h"

namespace tarvex::test {

// A zone of the time zone database by its name ("Europe/Berlin"), with its whole history and
// its rules beyond the last change the database lists, as Qt reads them from the system.
class NamedZone final : public TestZone {
public:
    explicit NamedZone(const std::string& name);
    // False for a name the database does not hold.
    bool Installed() const { return zone_.isValid(); }
    std::optional<CalendarDate> DateOf(FileTime when) const override;

private:
    QTimeZone zone_;
};

}  // namespace tarvex::test
