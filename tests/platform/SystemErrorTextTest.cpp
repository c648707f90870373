/*
 * Checks that common errno values become Serbian reasons in Windows-1250, and that rarer ones fall
 * back to the system's own text converted to that code page. fileErrorText joins a message, the
 * quoted path and the reason.
 */
#include <gtest/gtest.h>

#include <cerrno>
#include <cstring>

#include "platform/CodePage.h"
#include "platform/InOutError.h"
#include "platform/SystemErrorText.h"

namespace platform {
namespace {

TEST(SystemErrorText, GivesSerbianReasonsForTheErrorsUsersMeet) {
    struct Case {
        int errorNumber;
        const char* reasonUtf8;
    };
    const Case cases[] = {
        {ENOENT, "datoteka ili folder ne postoji"},
        {EACCES, "nema prava pristupa"},
        {ENOSPC, "nema mesta na disku"},
        {EROFS, "sistem datoteka je samo za čitanje"},
        {EISDIR, "to je folder, a ne datoteka"},
        {EFBIG, "datoteka je prevelika"},
        {ENAMETOOLONG, "ime je predugačko"},
    };
    // Reasons come back in Windows-1250, so each is converted to UTF-8 before it is compared with
    // the literals.
    for (const Case& c : cases)
        EXPECT_EQ(cp1250ToUtf8(systemErrorReason(c.errorNumber)), c.reasonUtf8) << c.errorNumber;
}

TEST(SystemErrorText, FallsBackToTheSystemsTextForRareErrors) {
    // NOLINTNEXTLINE(concurrency-mt-unsafe): the test asks on one thread
    EXPECT_EQ(systemErrorReason(EXDEV), utf8ToCp1250(std::strerror(EXDEV)));
}

TEST(SystemErrorText, FileErrorsNameTheFileAndTheReason) {
    // The literal is split after \x9e so that the following 'e' is not read as one more hex digit
    // of the escape.
    EXPECT_EQ(cp1250ToUtf8(fileErrorText("Datoteka se ne mo\x9e"
                                         "e otvoriti",
                                         "/tmp/stanje.htm", EACCES)),
              "Datoteka se ne može otvoriti \"/tmp/stanje.htm\": nema prava pristupa");
}

}  // namespace
}  // namespace platform
