// Errors.cpp — raising the model's run-time errors.
#include "xl/Errors.h"

namespace xl {

void raise(int number, const std::string& what) { throw base::RunError(number, what); }

}  // namespace xl
