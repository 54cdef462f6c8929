// Letter case as Windows ignores it in an ordinal comparison (CompareStringOrdinal
// with bIgnoreCase, the file system's rule): each UTF-16 unit is upper-cased on
// its own by one table, with no locale and no change of length. So "ß" is no
// "SS", a letter of another plane (a surrogate pair) keeps its case, and the
// letters whose upper case leads back to another lower case (dotless "ı", long
// "ſ", "µ", final "ς", the Kelvin sign's "k") are matched by nothing but
// themselves and their own upper case.
#pragma once

#include <cstddef>

// Upper-cases the `count` units at `units` in place, as Windows does for an
// ordinal comparison without case: on Windows by the system's table
// (LCMapStringEx, invariant locale, file-system casing), elsewhere by
// TabledOrdinalUpper.
void OrdinalUpper(wchar_t* units, std::size_t count);

// `unit` upper-cased by the copy of the system's table that these sources hold
// (OrdinalCaseTable.inc, written by tools/ordinal_case from Wine's). Compiled
// everywhere, so that the Windows tests hold it against the system unit by unit.
wchar_t TabledOrdinalUpper(wchar_t unit);
