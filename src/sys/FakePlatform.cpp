// FakePlatform.cpp — every slot of the bundle filled with a fake.
#include "sys/FakePlatform.h"

namespace sys {

namespace {

// Installs a new fake into slot and returns it by its own type.
template <typename Fake, typename Interface>
Fake& install(std::unique_ptr<Interface>& slot) {
    auto fake = std::make_unique<Fake>();
    Fake& ref = *fake;
    slot = std::move(fake);
    return ref;
}

}  // namespace

FakePlatform::FakePlatform()
    : fake_program_folder(install<FakeProgramFolder>(program_folder)),
      fake_os(install<FakeOsInfo>(os)),
      fake_clock(install<FakeClock>(clock)),
      fake_network(install<FakeNetwork>(network)),
      fake_http(install<FakeHttpClient>(http)),
      fake_browser(install<FakeBrowser>(browser)),
      fake_printers(install<FakePrinters>(printers)),
      fake_processes(install<FakeProcessScan>(processes)),
      fake_temp(install<FakeTempFiles>(temp)),
      fake_escape(install<FakeEscapeKey>(escape)) {}

}  // namespace sys
