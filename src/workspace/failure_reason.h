#pragma once
// What an exception that ended an operation tells the user, for the handlers that catch
// whatever escapes the operations they run.

#include "model/whole_file.h"

#include <exception>
#include <new>
#include <string>

namespace orrelwick {

// Only inside a catch block: the reason of the exception being handled.
inline std::string CaughtFailureReason()
{
    try {
        throw;
    } catch (const std::bad_alloc&) {
        return OutOfMemoryReason();
    } catch (const std::exception& failure) {
        return failure.what();
    } catch (...) {
        return "an unexpected error";
    }
}

} // namespace orrelwick
