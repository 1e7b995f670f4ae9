// FakePlatform.h — the platform bundle made of fakes, for tests.
#pragma once

#include "sys/Fakes.h"
#include "sys/Platform.h"

namespace sys {

// Every service a fake (see Fakes.h), with the default settings; the fakes are reached through
// the typed references to steer them and read what they recorded.
class FakePlatform : public Platform {
public:
    FakePlatform();
    FakePlatform(const FakePlatform&) = delete;
    FakePlatform& operator=(const FakePlatform&) = delete;

    FakeProgramFolder& fake_program_folder;
    FakeOsInfo& fake_os;
    FakeClock& fake_clock;
    FakeNetwork& fake_network;
    FakeHttpClient& fake_http;
    FakeBrowser& fake_browser;
    FakePrinters& fake_printers;
    FakeProcessScan& fake_processes;
    FakeTempFiles& fake_temp;
    FakeEscapeKey& fake_escape;
};

}  // namespace sys
