// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "model/Observable.h"

namespace tarvex {

// An Observable that its owner fires from outside: a model holds one per kind of change
// as a public member, and the view subscribes to the ones it renders.
class Signal : public Observable {
public:
    using Observable::Notify;
};

}  // namespace tarvex
