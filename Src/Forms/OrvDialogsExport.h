#pragma once

// OrvDialogsModel: the file-selection model and path lists, no widgets.
#if defined(ORVDIALOGSMODEL_LIBRARY)
#define ORVDIALOGSMODEL_EXPORT __attribute__((visibility("default")))
#else
#define ORVDIALOGSMODEL_EXPORT
#endif

// OrvDialogs: the dialogs and the list page base.
#if defined(ORVDIALOGS_LIBRARY)
#define ORVDIALOGS_EXPORT __attribute__((visibility("default")))
#else
#define ORVDIALOGS_EXPORT
#endif
