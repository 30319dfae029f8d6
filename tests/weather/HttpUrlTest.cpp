#include "core/ApplicationException.h"
#include "weather/Http.h"

#include <gtest/gtest.h>

#include <vector>

namespace {

// "host|port|path" of an address, or "refused".
std::wstring Split(const std::wstring& text) {
    HttpUrl url;
    if (!UtilHttp::SplitUrl(text, url)) {
        return L"refused";
    }
    return url.Host + L"|" + std::to_wstring(url.Port) + L"|" + url.Path;
}

std::wstring Resolve(const std::wstring& from, const std::wstring& location) {
    HttpUrl base;
    HttpUrl to;
    if (!UtilHttp::SplitUrl(from, base) || !UtilHttp::ResolveLocation(base, location, to)) {
        return L"refused";
    }
    return UtilHttp::JoinUrl(to);
}

} // namespace

TEST(HttpUrl, SplitsHttpAddresses) {
    EXPECT_EQ(L"tgftp.nws.noaa.gov|80|/pub/data/observations/metar/stations/KLAX.TXT",
              Split(L"http://tgftp.nws.noaa.gov/pub/data/observations/metar/stations/KLAX.TXT"));
    EXPECT_EQ(L"Host|8080|/", Split(L"HTTP://Host:8080"));
    EXPECT_EQ(L"127.0.0.1|65535|/a?b=1", Split(L"http://127.0.0.1:65535/a?b=1#part"));
    EXPECT_EQ(L"h|80|/?q", Split(L"http://h?q"));
    EXPECT_EQ(L"[::1]|8080|/x", Split(L"http://[::1]:8080/x"));
    EXPECT_EQ(L"my_host-1.example|1|/", Split(L"http://my_host-1.example:1/"));
}

TEST(HttpUrl, RefusesWhatCannotBeRequested) {
    for (const wchar_t* text : {L"",
                                L"http",
                                L"http://",
                                L"http:///x",
                                L"http://:80/",
                                L"https://tgftp.nws.noaa.gov/",
                                L"ftp://tgftp.nws.noaa.gov/",
                                L"tgftp.nws.noaa.gov/x",
                                L"http://host:0/",
                                L"http://host:65536/",
                                L"http://host:/",
                                L"http://host:8o/",
                                L"http://host:123456/",
                                L"http://user:pass@host/",
                                L"http://ho st/",
                                L"http://host/a b",
                                L"http://host/a\r\nX: y",
                                L"http://ho$t/",
                                L"http://[::1/",
                                L"http://[zz]/",
                                L"http://[::1]x/",
                                L"http://h\u00E9/",
                                L" http://host/"}) {
        EXPECT_EQ(L"refused", Split(text)) << text;
    }
}

TEST(HttpUrl, FollowsLocationsOfEveryForm) {
    const std::wstring from = L"http://a.example:81/x/y/KLAX.TXT?v=1";
    EXPECT_EQ(L"http://b.example/z", Resolve(from, L"http://b.example/z"));
    EXPECT_EQ(L"http://b.example:82/", Resolve(from, L"HTTP://b.example:82"));
    EXPECT_EQ(L"http://b.example/z", Resolve(from, L"//b.example/z"));
    EXPECT_EQ(L"http://a.example:81/z?w", Resolve(from, L"/z?w#f"));
    EXPECT_EQ(L"http://a.example:81/x/y/KJFK.TXT", Resolve(from, L"KJFK.TXT"));
    EXPECT_EQ(L"http://a.example:81/x/KJFK.TXT", Resolve(from, L"../KJFK.TXT"));
    EXPECT_EQ(L"http://a.example:81/x/y/a/c?d/../e", Resolve(from, L"./a/./b/../c?d/../e"));
    EXPECT_EQ(L"http://a.example:81/x/", Resolve(from, L".."));
    EXPECT_EQ(L"http://a.example:81/z", Resolve(from, L"/../../z"));
    EXPECT_EQ(L"http://a.example:81/", Resolve(from, L"../../../.."));
    EXPECT_EQ(L"http://a.example:81/x/y/KLAX.TXT?w=2", Resolve(from, L"?w=2"));
    EXPECT_EQ(L"http://a.example:81/x/y/KLAX.TXT?v=1", Resolve(from, L"#f"));
    // Where a request cannot go.
    EXPECT_EQ(L"refused", Resolve(from, L""));
    EXPECT_EQ(L"refused", Resolve(from, L"https://b.example/"));
    EXPECT_EQ(L"refused", Resolve(from, L"mailto:x@example"));
    EXPECT_EQ(L"refused", Resolve(from, L"/a b"));
    EXPECT_EQ(L"refused", Resolve(from, L"//"));
}

TEST(HttpUrl, KnowsWhichStatusesSucceedAndWhichAreFollowed) {
    std::vector<int> success;
    std::vector<int> followed;
    for (int status = 100; status < 600; ++status) {
        if (UtilHttp::IsSuccessStatus(status)) {
            success.push_back(status);
        }
        if (UtilHttp::IsFollowedRedirect(status)) {
            followed.push_back(status);
        }
    }
    EXPECT_EQ((std::vector<int>{200, 201, 202, 203, 204, 205, 206, 304, 305}), success);
    EXPECT_EQ((std::vector<int>{301, 302, 303}), followed);
}

TEST(HttpUrl, RefusesAMalformedAddressBeforeAnyRequest) {
    // No connection is attempted: nothing listens, and the answer is immediate.
    CHttpClient client;
    for (const wchar_t* text : {L"", L"https://tgftp.nws.noaa.gov/", L"http://"}) {
        try {
            UtilHttp::DownloadHttp(client, text);
            ADD_FAILURE() << "no exception for " << text;
        } catch (const ApplicationException& e) {
            EXPECT_EQ(L"Util::DownloadHttp (18)", e.Location);
        }
    }
}
