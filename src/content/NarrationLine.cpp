/*
 * Rebuilds a line's shown text on each call; line feeds alone never end a sentence here.
 */
#include "content/NarrationLine.h"

#include "content/SentenceNarration.h"

namespace qm {

std::string NarrationLine::DisplayText() const {
    return SentenceNarration::Format(text, false, retainLayoutBreaks);
}

}  // namespace qm
