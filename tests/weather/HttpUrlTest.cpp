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
    return std::wstring(url.Secure ? L"https|" : L"http|") + url.Host + L"|" + std::to_wstring(url.Port) +
           L"|" + url.Path;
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

TEST(HttpUrl, SplitsHttpAndHttpsAddresses) {
    EXPECT_EQ(L"http|tgftp.nws.noaa.gov|80|/pub/data/observations/metar/stations/KLAX.TXT",
              Split(L"http://tgftp.nws.noaa.gov/pub/data/observations/metar/stations/KLAX.TXT"));
    EXPECT_EQ(L"https|tgftp.nws.noaa.gov|443|/data/observations/metar/stations/KLAX.TXT",
              Split(L"https://tgftp.nws.noaa.gov/data/observations/metar/stations/KLAX.TXT"));
    EXPECT_EQ(L"http|Host|8080|/", Split(L"HTTP://Host:8080"));
    EXPECT_EQ(L"https|Host|80|/", Split(L"HTTPS://Host:80"));
    EXPECT_EQ(L"http|127.0.0.1|65535|/a?b=1", Split(L"http://127.0.0.1:65535/a?b=1#part"));
    EXPECT_EQ(L"http|h|80|/?q", Split(L"http://h?q"));
    EXPECT_EQ(L"https|[::1]|8443|/x", Split(L"https://[::1]:8443/x"));
    EXPECT_EQ(L"http|my_host-1.example|1|/", Split(L"http://my_host-1.example:1/"));
}

TEST(HttpUrl, JoinsAddressesWithTheSchemesDefaultPortLeftOut) {
    for (const wchar_t* text : {L"http://a.example/x", L"https://a.example/x", L"http://a.example:443/x",
                                L"https://a.example:80/x", L"https://[::1]:8443/?q"}) {
        HttpUrl url;
        ASSERT_TRUE(UtilHttp::SplitUrl(text, url)) << text;
        EXPECT_EQ(text, UtilHttp::JoinUrl(url));
    }
}

TEST(HttpUrl, RefusesWhatCannotBeRequested) {
    for (const wchar_t* text : {L"",
                                L"http",
                                L"http://",
                                L"http:///x",
                                L"http://:80/",
                                L"https://",
                                L"httpx://tgftp.nws.noaa.gov/",
                                L"https:/tgftp.nws.noaa.gov/",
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
    EXPECT_EQ(L"https://b.example/z", Resolve(from, L"https://b.example/z"));
    // A secure address keeps its scheme for every location that does not name one.
    const std::wstring secure = L"https://a.example/x/KLAX.TXT";
    EXPECT_EQ(L"https://b.example/z", Resolve(secure, L"//b.example/z"));
    EXPECT_EQ(L"https://a.example/z", Resolve(secure, L"/z"));
    EXPECT_EQ(L"https://a.example/x/KJFK.TXT", Resolve(secure, L"KJFK.TXT"));
    // Where a request cannot go.
    EXPECT_EQ(L"refused", Resolve(from, L""));
    EXPECT_EQ(L"refused", Resolve(from, L"ftp://b.example/"));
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
    EXPECT_EQ((std::vector<int>{301, 302, 303, 307, 308}), followed);
}

TEST(HttpUrl, RefusesAMalformedAddressBeforeAnyRequest) {
    // No connection is attempted: nothing listens, and the answer is immediate.
    CHttpClient client;
    for (const wchar_t* text : {L"", L"ftp://tgftp.nws.noaa.gov/", L"http://", L"https://"}) {
        try {
            UtilHttp::DownloadHttp(client, text);
            ADD_FAILURE() << "no exception for " << text;
        } catch (const ApplicationException& e) {
            EXPECT_EQ(L"Util::DownloadHttp (18)", e.Location);
        }
    }
}
