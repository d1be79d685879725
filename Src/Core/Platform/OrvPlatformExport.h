/*
 * Exports marked symbols only where ORVPLATFORM_LIBRARY is defined.
 */
#pragma once

#if defined(ORVPLATFORM_LIBRARY)
/* Stays visible even under -fvisibility=hidden. */
#define ORVPLATFORM_EXPORT __attribute__((visibility("default")))
#else
#define ORVPLATFORM_EXPORT
#endif
