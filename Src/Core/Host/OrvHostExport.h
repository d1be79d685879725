/*
 * Exports the marked symbols while the host library itself is built, and expands to nothing for
 * code that uses it.
 */
#pragma once

#if defined(ORVHOSTCORE_LIBRARY)
#define ORVHOSTCORE_EXPORT __attribute__((visibility("default")))
#else
#define ORVHOSTCORE_EXPORT
#endif
