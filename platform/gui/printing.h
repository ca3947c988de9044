// The printer of a print choice (print dialog of the modal seam): the named printer, or a PDF
// file when the choice names one (as it does when no printer is set up).
#pragma once

#include <memory>

#include "platform/modal_seam.h"

class QPrinter;

namespace platform::gui {

std::unique_ptr<QPrinter> MakePrinter(const PrintChoice& choice);

}  // namespace platform::gui
