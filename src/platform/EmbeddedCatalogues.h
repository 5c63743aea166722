// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <cstddef>

namespace tarvex {

// A catalogue compiled from po/LANGUAGE.po at build time and built into the program.
struct EmbeddedCatalogue {
    const char* language;  // "de"
    const unsigned char* bytes;
    std::size_t size;
};

// Every language of po/LINGUAS, in its order; made by cmake/EmbedCatalogues.cmake.
extern const EmbeddedCatalogue kEmbeddedCatalogues[];
extern const std::size_t kEmbeddedCatalogueCount;

}  // namespace tarvex
