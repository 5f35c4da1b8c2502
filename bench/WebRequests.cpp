// What the web request client costs the frame: poll() with nothing to do, poll()
// with transfers in flight that get no answer, and a streaming-folder file read.
#include <arpa/inet.h>
#include <benchmark/benchmark.h>
#include <netinet/in.h>
#include <sys/socket.h>
#include <unistd.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "platform/files/Paths.h"
#include "platform/net/HttpClient.h"

namespace {

// A loopback port that accepts connections into its backlog and never answers.
struct SilentListener {
    // The port is left at zero, so the kernel picks a free one and getsockname() reads it back.
    // Nothing calls accept(); the kernel completes connections by itself, and the backlog of 256
    // leaves room for the largest run of 64 requests.
    SilentListener() {
        socket = ::socket(AF_INET, SOCK_STREAM, 0);
        sockaddr_in address{};
        address.sin_family = AF_INET;
        address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
        socklen_t length = sizeof address;
        ::bind(socket, reinterpret_cast<sockaddr*>(&address), length);
        ::listen(socket, 256);
        ::getsockname(socket, reinterpret_cast<sockaddr*>(&address), &length);
        port = ntohs(address.sin_port);
    }
    ~SilentListener() { ::close(socket); }
    int socket = -1;
    int port = 0;
};

void PollIdle(benchmark::State& state) {
    engine::HttpClient client;
    for (auto _ : state) client.poll();
}
BENCHMARK(PollIdle);

void PollWithTransfersInFlight(benchmark::State& state) {
    // Declared before the client so that it is destroyed after it: the port stays open as long as
    // the client has transfers.
    SilentListener listener;
    engine::HttpClient client;
    // Long enough that requests do not time out and drop out of the measurement.
    client.setTotalTimeout(std::chrono::minutes(5));
    std::vector<engine::WebRequestPtr> requests;
    for (int i = 0; i < state.range(0); ++i)
        requests.push_back(client.get("http://127.0.0.1:" + std::to_string(listener.port) + "/" +
                                      std::to_string(i)));
    for (int i = 0; i < 50; ++i) client.poll();  // connected and waiting
    for (auto _ : state) client.poll();
    // Should equal the benchmark's argument; a lower figure means some requests ended and fewer
    // transfers were being polled.
    state.counters["unfinished"] = static_cast<double>(
        std::count_if(requests.begin(), requests.end(), [](auto& r) { return !r->isDone(); }));
}
BENCHMARK(PollWithTransfersInFlight)->Arg(1)->Arg(8)->Arg(64);

void StreamingFileRequest(benchmark::State& state) {
    // The process id keeps runs at the same time from sharing a folder, which each one deletes at
    // its end.
    auto folder =
        std::filesystem::temp_directory_path() / ("busline-bench-" + std::to_string(getpid()));
    std::filesystem::create_directories(folder);
    // The temporary stream closes at the end of this statement, so the file is fully written
    // before the first request.
    std::ofstream(folder / "file.bin", std::ios::binary) << std::string(state.range(0), 'x');
    engine::Paths::setStreamingDir(folder.string());
    engine::HttpClient client;
    const std::string url = "file://" + (folder / "file.bin").string();
    for (auto _ : state) {
        auto request = client.get(url);
        client.poll();
        benchmark::DoNotOptimize(request->bytes().data());
    }
    state.SetBytesProcessed(state.iterations() * state.range(0));
    std::filesystem::remove_all(folder);
    // The streaming folder set above outlives this function unless it is reset, and would point
    // later code at the deleted folder.
    engine::Paths::resetOverrides();
}
// File sizes of 4 KiB (4,096 bytes) and 512 KiB (524,288 bytes).
BENCHMARK(StreamingFileRequest)->Arg(4 << 10)->Arg(512 << 10);

}  // namespace
