/*
 * Marks symbols for export from the shared library while it is built.
 */
#pragma once

#if defined(ORVBASE_LIBRARY)
#define ORVBASE_EXPORT __attribute__((visibility("default")))
#else
#define ORVBASE_EXPORT
#endif
