// Writes the event table as the release check and the stand-in editor's
// scripts read it: one line per bindable event, in catalogue order, fields
// separated by a tab:
//   name  flag (0x hex)  first editor version (in thousandths; 0: every
//   editor)  place in the settings order (from 0)  attributes (words joined
//   by ",", or "-")  description (Shift-JIS bytes, as the Japanese face
//   shows it)  English description (ASCII, as the English face shows it)
// Usage: bramblehook_event_list FILE
#include <cstdio>
#include <string>

#include "EventCatalogue.h"

int main(int argc, char** argv) {
    if (argc != 2) {
        std::fprintf(stderr, "usage: bramblehook_event_list FILE\n");
        return 2;
    }
    std::string text;
    for (const EventInfo* row = EventCatalogue; row->flag != 0; ++row) {
        std::string attributes;
        if (row->attributes & EventAttributes::frequent) attributes += "frequent";
        if (row->attributes & EventAttributes::activeDocumentOnly) {
            attributes += std::string(attributes.empty() ? "" : ",") + "active-document-only";
        }
        char numbers[64];
        std::snprintf(numbers, sizeof numbers, "\t0x%X\t%u\t%u\t", static_cast<unsigned>(row->flag),
                      static_cast<unsigned>(row->firstVersion), static_cast<unsigned>(row->position));
        text += std::string(row->name) + numbers + (attributes.empty() ? "-" : attributes) + "\t" +
                row->description + "\t" + row->englishDescription + "\n";
    }
    std::FILE* file = std::fopen(argv[1], "wb");
    if (!file) return 1;
    const bool written = std::fwrite(text.data(), 1, text.size(), file) == text.size();
    return std::fclose(file) == 0 && written ? 0 : 1;
}
