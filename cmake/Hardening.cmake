# SPDX-License-Identifier: GPL-3.0-or-later
# Hardening of the optimised builds, as Debian builds its own packages: checked buffer
# functions (_FORTIFY_SOURCE needs optimisation to work) and relocations made read-only
# before the program starts (full RELRO with immediate binding).
#
# The sanitizer build leaves them out: AddressSanitizer checks those calls itself.
if(TARVEX_SANITIZE OR WIN32)
    return()
endif()

set(optimised $<OR:$<CONFIG:Release>,$<CONFIG:RelWithDebInfo>,$<CONFIG:MinSizeRel>>)
# Replaces a level the toolchain may set by default, so the definition never clashes.
add_compile_options($<${optimised}:-U_FORTIFY_SOURCE> $<${optimised}:-D_FORTIFY_SOURCE=2>)
add_link_options($<${optimised}:LINKER:-z,relro,-z,now>)
