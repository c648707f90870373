#include "platform/SystemErrorText.h"

#include <cerrno>
#include <cstring>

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

}  // namespace

std::string systemErrorReason(int errorNumber) {
    for (const ReasonText& reason : kReasons) {
        if (reason.errorNumber == errorNumber)
            return reason.text;
    }
    return utf8ToCp1250(std::strerror(errorNumber));
}

std::string notRegularFileReason() {
    return "to nije obi\xe8na datoteka, nego ure\xf0"
           "aj, cev ili uti\xe8nica";
}

}  // namespace platform
