/*
 * Marks the core library's exported symbols; elsewhere the macro expands to nothing.
 */
#pragma once

#if defined(ORVCORE_LIBRARY)
#define ORVCORE_EXPORT __attribute__((visibility("default")))
#else
#define ORVCORE_EXPORT
#endif
