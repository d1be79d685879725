/*
 * Gives marked symbols default visibility while ORVCOREGUI_LIBRARY is defined; otherwise the mark
 * is empty.
 */
#pragma once

#if defined(ORVCOREGUI_LIBRARY)
#define ORVCOREGUI_EXPORT __attribute__((visibility("default")))
#else
#define ORVCOREGUI_EXPORT
#endif
