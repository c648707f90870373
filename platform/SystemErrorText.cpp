#include "platform/SystemErrorText.h"

#include <cerrno>
#include <cstring>
#include <string>

#include "platform/CodePage.h"

namespace platform {

namespace {

struct ReasonText {
    int errorNumber;
    const char* text;  // Windows-1250
};

// The errors a user meets when opening, reading or saving a file.
constexpr ReasonText kReasons[] = {
    {ENOENT, "datoteka ili folder ne postoji"},
    {EACCES, "nema prava pristupa"},
    {EPERM, "operacija nije dozvoljena"},
    {ENOSPC, "nema mesta na disku"},
    {EROFS, "sistem datoteka je samo za \xe8itanje"},
    {EISDIR, "to je folder, a ne datoteka"},
    {ENOTDIR, "deo putanje nije folder"},
    {EFBIG, "datoteka je prevelika"},
    {ENAMETOOLONG, "ime je preduga\xe8ko"},
    {EEXIST, "datoteka ve\xe6 postoji"},
    {EIO,
     "gre\x9a"
     "ka ulaza/izlaza na ure\xf0"
     "aju"},
    {ENOMEM, "nema dovoljno memorije"},
    {EILSEQ,
     "ime sadr\x9e"
     "i znak koji kodna strana programa ne mo\x9e"
     "e da zapi\x9a"
     "e"},
    {EMFILE,
     "otvoreno je previ\x9a"
     "e datoteka"},
#ifdef EDQUOT
    {EDQUOT,
     "prekora\xe8"
     "ena kvota diska"},
#endif
};

// strerror_r gives the text (the GNU form) or fills the buffer and returns 0 (the POSIX
// form); the C library picks one of them for us.
[[maybe_unused]] const char* textOf(const char* given, const char* /*buffer*/) {
    return given;
}
[[maybe_unused]] const char* textOf(int failed, const char* buffer) {
    return failed == 0 ? buffer : nullptr;
}

// The system's own text for an error number. Unlike strerror, safe while two pages are
// read on two threads.
std::string systemText(int errorNumber) {
    char buffer[256] = {};
#ifdef _WIN32
    const char* text = strerror_s(buffer, sizeof buffer, errorNumber) == 0 ? buffer : nullptr;
#else
    const char* text = textOf(strerror_r(errorNumber, buffer, sizeof buffer), buffer);
#endif
    return text != nullptr ? text : "sistemska gre\x9aka " + std::to_string(errorNumber);
}

}  // namespace

std::string systemErrorReason(int errorNumber) {
    for (const ReasonText& reason : kReasons) {
        if (reason.errorNumber == errorNumber)
            return reason.text;
    }
    return utf8ToCp1250(systemText(errorNumber));
}

std::string notRegularFileReason() {
    return "to nije obi\xe8na datoteka, nego ure\xf0"
           "aj, cev ili uti\xe8nica";
}

}  // namespace platform
