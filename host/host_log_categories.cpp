// SPDX-License-Identifier: GPL-3.0-or-later
#include "host_log_categories.h"

// Debug is off by default; warnings and above always show.
Q_LOGGING_CATEGORY(lcHost, "parlima.host", QtInfoMsg)
Q_LOGGING_CATEGORY(lcHostVault, "parlima.host.vault", QtInfoMsg)
Q_LOGGING_CATEGORY(lcHostDocuments, "parlima.host.documents", QtInfoMsg)
