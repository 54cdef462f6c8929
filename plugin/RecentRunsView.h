// The rows of the configuration dialog's "Recent runs..." view, in the face
// shown: the ring's lines told in the string table's words.
#pragma once

#include <vector>

#include "RecentRunsDialog.h"

class RecentRuns;

// The rows of `runs`, newest first (RecentRunLines).
std::vector<RecentRunRow> RecentRunRows(const RecentRuns& runs);
