/*
 * Checks which file URLs the HTTP client serves: those that lead to a file inside the streaming
 * folder, and no others. The tests build a small folder tree, make it the streaming folder, send a
 * request and poll once to complete it. The folder setting and the log capture are shared by the
 * process, so whoever changes them has to put them back.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>

#include "LoopbackServer.h"
#include "platform/core/Log.h"
#include "platform/files/Paths.h"
#include "platform/net/HttpClient.h"
#include "support/TestPaths.h"

namespace {

namespace fs = std::filesystem;

// A streaming folder with a few files, and files beside it that must stay out of reach:
//   root/streaming/{cfg.xml, my file.txt, sub/icon.png, inner -> sub/icon.png, escape ->
//   ../secret.txt} root/secret.txt   root/streaming2/cfg.xml
struct Folder {
    // The folders come first because write does not create parents.
    Folder() {
        fs::create_directories(streaming() / "sub");
        fs::create_directories(root.path / "streaming2");
        write(streaming() / "cfg.xml", "<config/>");
        write(streaming() / "my file.txt", "spaced");
        write(streaming() / "sub" / "icon.png", "icon");
        write(root.path / "secret.txt", "secret");
        // The folder name starts with "streaming" too, so a check that only compared path prefixes
        // as text would let this file through.
        write(root.path / "streaming2" / "cfg.xml", "neighbour");
        fs::create_symlink(streaming() / "sub" / "icon.png", streaming() / "inner");
        // A relative link target is resolved from the folder that holds the link, so this one
        // leads to root/secret.txt.
        fs::create_symlink("../secret.txt", streaming() / "escape");
    }
    static void write(const fs::path& path, const std::string& text) {
        // The temporary stream closes at the end of the statement, so the text is on disk before a
        // request reads it.
        std::ofstream(path, std::ios::binary) << text;
    }
    fs::path streaming() const { return root.path / "streaming"; }
    testsupport::TempDir root;
};

struct FileCase {
    const char* name;
    // A function and not a finished URL, because the temporary folder is known only once the
    // fixture exists. The lambdas below capture nothing, so they convert to this pointer type.
    std::string (*url)(const Folder&);
    const char* body;  // served body; nullptr = refused
    friend void PrintTo(const FileCase& c, std::ostream* out) { *out << c.name; }
};

// The absolute path brings the third slash. Nothing is percent-encoded here, so the cases can put
// sequences such as %20 or %2e into the URL as they are.
std::string plain(const fs::path& path) {
    return "file://" + path.string();
}

class FileRequestTest : public testing::TestWithParam<FileCase> {
  protected:
    void SetUp() override {
        engine::Paths::setStreamingDir(folder.streaming().string());
        engine::Log::startCapture();
    }
    void TearDown() override {
        engine::Log::stopCapture();
        engine::Paths::resetOverrides();
    }
    Folder folder;
    engine::HttpClient client;
};

TEST_P(FileRequestTest, ServesOnlyFilesInsideTheStreamingFolder) {
    const FileCase& c = GetParam();
    std::string url = c.url(folder);
    auto request = client.get(url);
    EXPECT_FALSE(request->isDone());
    client.poll();  // file answers complete on the next poll
    ASSERT_TRUE(request->isDone());
    if (c.body) {
        EXPECT_EQ(request->error(), "") << url;
        EXPECT_EQ(request->text(), c.body) << url;
        // A served file leaves no error in the log, while a refusal below must leave exactly one
        // line.
        EXPECT_TRUE(nettest::errorLines().empty());
    } else {
        EXPECT_TRUE(request->failed()) << url;
        EXPECT_NE(request->error().find("refused"), std::string::npos) << request->error();
        // A refused request must not carry any of the file's bytes along with its error.
        EXPECT_TRUE(request->bytes().empty()) << url;
        EXPECT_EQ(nettest::errorLines().size(), 1u) << url;
    }
}

INSTANTIATE_TEST_SUITE_P(
    Paths, FileRequestTest,
    testing::Values(
        FileCase{"Plain", [](const Folder& f) { return plain(f.streaming() / "cfg.xml"); },
                 "<config/>"},
        // What the boot loader builds: "file:///" followed by an absolute folder.
        FileCase{"FourSlashes",
                 [](const Folder& f) { return "file:///" + (f.streaming() / "cfg.xml").string(); },
                 "<config/>"},
        FileCase{"Localhost",
                 [](const Folder& f) {
                     // The host localhost means the same as an empty host.
                     return "file://localhost" + (f.streaming() / "sub/icon.png").string();
                 },
                 "icon"},
        FileCase{"DotDotStayingInside",
                 [](const Folder& f) { return plain(f.streaming() / "sub/../cfg.xml"); },
                 "<config/>"},
        FileCase{"PercentEncoded",
                 [](const Folder& f) { return plain(f.streaming() / "my%20file.txt"); }, "spaced"},
        FileCase{"SymlinkInside", [](const Folder& f) { return plain(f.streaming() / "inner"); },
                 "icon"},
        FileCase{"DotDotOut",
                 [](const Folder& f) { return plain(f.streaming() / "../secret.txt"); }, nullptr},
        FileCase{"EncodedDotDotOut",
                 [](const Folder& f) { return plain(f.streaming() / "%2e%2e/secret.txt"); },
                 nullptr},
        FileCase{"SymlinkOut", [](const Folder& f) { return plain(f.streaming() / "escape"); },
                 nullptr},
        FileCase{"NeighbourFolderWithTheSamePrefix",
                 [](const Folder& f) { return plain(f.root.path / "streaming2/cfg.xml"); },
                 nullptr},
        FileCase{"SystemFile", [](const Folder&) { return std::string("file:///etc/passwd"); },
                 nullptr},
        FileCase{"OtherHost",
                 [](const Folder& f) {
                     // The path is the one that the Plain case serves, so only the host can cause
                     // the refusal.
                     return "file://example.com" + (f.streaming() / "cfg.xml").string();
                 },
                 nullptr},
        FileCase{"TheFolderItself", [](const Folder& f) { return plain(f.streaming()); }, nullptr},
        FileCase{"EncodedNul",
                 [](const Folder& f) { return plain(f.streaming() / "cfg.xml%00.png"); }, nullptr}),
    [](const auto& info) { return std::string(info.param.name); });

TEST(FileRequest, BinaryFileKeepsEveryByte) {
    Folder folder;
    engine::Paths::setStreamingDir(folder.streaming().string());
    // The length is given because the text holds a NUL, at which a string built from the bare
    // literal would stop after four bytes.
    Folder::write(folder.streaming() / "bin.dat", std::string("\x89PNG\0\x01", 6));
    engine::HttpClient client;
    auto request = client.get(plain(folder.streaming() / "bin.dat"));
    client.poll();
    EXPECT_EQ(request->bytes(), (std::vector<std::uint8_t>{0x89, 'P', 'N', 'G', 0, 1}));
    engine::Paths::resetOverrides();
}

// A missing file inside the folder is an ordinary failure: the error names the file, but no error
// line is logged, unlike for a refusal.
TEST(FileRequest, MissingFileInsideFailsWithoutARefusal) {
    Folder folder;
    engine::Paths::setStreamingDir(folder.streaming().string());
    engine::Log::startCapture();
    engine::HttpClient client;
    auto request = client.get(plain(folder.streaming() / "nothing.xml"));
    client.poll();
    EXPECT_TRUE(request->failed());
    EXPECT_NE(request->error().find("nothing.xml"), std::string::npos) << request->error();
    EXPECT_TRUE(nettest::errorLines().empty());
    engine::Log::stopCapture();
    engine::Paths::resetOverrides();
}

}  // namespace

namespace {

// The second folder name holds characters with a meaning in URLs, so streamingUrl has to encode
// them. Left as they are, %41 would decode to A, and # or ? would cut the path short.
TEST(FileRequest, StreamingUrlReachesTheFolderWhateverItsName) {
    testsupport::TempDir root;
    for (const char* name : {"streaming", "odd %41 #1 ?x"}) {
        fs::create_directories(root.path / name);
        // The file holds its folder's name, so the body shows which of the two folders was served.
        Folder::write(root.path / name / "cfg.xml", name);
        engine::Paths::setStreamingDir((root.path / name).string());
        engine::HttpClient client;
        auto request = client.get(engine::Paths::streamingUrl() + "/cfg.xml");
        client.poll();
        EXPECT_EQ(request->error(), "") << name;
        EXPECT_EQ(request->text(), name);
    }
    engine::Paths::resetOverrides();
}

}  // namespace
