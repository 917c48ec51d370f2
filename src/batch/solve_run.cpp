// SPDX-License-Identifier: MIT
#include "solve_run.h"

#include <algorithm>
#include <atomic>
#include <cerrno>
#include <chrono>
#include <condition_variable>
#include <cstdint>
#include <cstring>
#include <deque>
#include <filesystem>
#include <map>
#include <memory>
#include <mutex>
#include <optional>
#include <string_view>
#include <system_error>
#include <thread>
#include <utility>

#include "batch/line_solver.h"
#include "batch/progress.h"
#include "batch/puzzle_line.h"

namespace quorvel {
namespace {

// Input is read this many bytes at a time, and a chunk of lines to solve is cut at the first line
// end after kChunkBytes. Rating a line can take anything from some microseconds to seconds, so
// those chunks are sized by time instead: each should take its worker about kChunkTime at the pace
// the latest chunks were rated, from kRatingChunkBytes (where a chunk of hard puzzles already
// takes far longer) up to kChunkBytes. Handing a chunk over wakes the reader, a worker and the
// writer, which costs some microseconds, and far more where the processors are virtual and the
// host is busy: chunks of a millisecond then leave the workers waiting. An explanation's text is
// some fifty times its line's, so its chunks stay at kRatingChunkBytes, which bounds the memory.
constexpr std::size_t kChunkBytes = std::size_t{64} * 1024;
constexpr std::size_t kRatingChunkBytes = std::size_t{2} * 1024;
constexpr auto kChunkTime = std::chrono::milliseconds(10);

// The least and the most bytes of a chunk (the reader cuts it at the next line end).
struct ChunkLimits {
  std::size_t least = 0;
  std::size_t most = 0;
};
constexpr ChunkLimits kSolveChunks{kChunkBytes, kChunkBytes};
constexpr ChunkLimits kRateChunks{kRatingChunkBytes, kChunkBytes};
constexpr ChunkLimits kExplainChunks{kRatingChunkBytes, kRatingChunkBytes};

// The bytes of the next chunk: as many as take kChunkTime at `bytesPerSecond` (0 before any
// chunk was timed); where the bytes `left` of the file are known, no more than a share of them
// for each thread, so that the threads finish the file together; within the limits.
constexpr std::size_t ChunkBytes(ChunkLimits limits, double bytesPerSecond,
                                 std::optional<std::uintmax_t> left, std::size_t threads) {
  const double seconds = std::chrono::duration<double>(kChunkTime).count();
  double bytes = bytesPerSecond * seconds;
  if (left) bytes = std::min(bytes, static_cast<double>(*left) / static_cast<double>(2 * threads));
  if (bytes <= static_cast<double>(limits.least)) return limits.least;
  if (bytes >= static_cast<double>(limits.most)) return limits.most;
  return static_cast<std::size_t>(bytes);
}
static_assert(ChunkBytes(kRateChunks, 0, std::nullopt, 1) == kRatingChunkBytes);
static_assert(ChunkBytes(kRateChunks, 1e6, std::nullopt, 2) == 10'000);
static_assert(ChunkBytes(kRateChunks, 1e9, std::nullopt, 2) == kChunkBytes);
static_assert(ChunkBytes(kRateChunks, 1e6, 20'000, 2) == 5'000);
static_assert(ChunkBytes(kRateChunks, 1e6, 0, 2) == kRatingChunkBytes);
static_assert(ChunkBytes(kSolveChunks, 0, 0, 8) == kChunkBytes);
static_assert(ChunkBytes(kExplainChunks, 1e9, std::nullopt, 1) == kRatingChunkBytes);

// How often a waiting writer asks whether a stop was asked for: a signal handler cannot wake it.
constexpr auto kStopPoll = std::chrono::milliseconds(50);
constexpr std::string_view kStdinName = "(standard input)";
constexpr std::string_view kByteOrderMark = "\xEF\xBB\xBF";

// Whole lines of one file, each ending in '\n', and what solving them gave; or, instead of
// lines, the message of a file that could not be read.
struct Chunk {
  std::uint64_t sequence = 0;
  const std::string* name = nullptr;  // as messages show the file
  std::uint64_t firstLine = 1;
  std::string text;
  std::string failure;
  std::size_t inputBytes = 0;  // of the file, for the progress line
  // Filled in by the worker.
  std::string out;
  std::string err;
  std::size_t puzzles = 0;
  std::size_t badLines = 0;
};

// The chunks between the reader, the workers and the writer. At most maxInFlight chunks are
// between being read and being written; the reader waits for a place. Each side is woken only by
// what it waits for (and none while it holds the lock): the reader by a free place, a worker by a
// chunk to solve, the writer by the chunk it writes next.
class Pipeline {
 public:
  Pipeline(std::size_t maxInFlight, std::size_t threads, ChunkLimits limits)
      : maxInFlight_(maxInFlight), threads_(threads), limits_(limits) {}

  // The reader: numbers the chunk and queues it; false when the run has stopped.
  bool Push(std::unique_ptr<Chunk> chunk) {
    {
      std::unique_lock lock(mutex_);
      roomFreed_.wait(lock, [this] { return stopped_ || inFlight_ < maxInFlight_; });
      if (stopped_) return false;
      chunk->sequence = pushed_++;
      ++inFlight_;
      work_.push_back(std::move(chunk));
    }
    workQueued_.notify_one();
    return true;
  }
  void FinishReading() {
    {
      const std::lock_guard lock(mutex_);
      reading_ = false;
    }
    workQueued_.notify_all();
    chunkDone_.notify_all();
  }
  // The bytes of the next chunk to cut, `left` the bytes of the file not yet in a chunk when the
  // file's size is known.
  std::size_t NextChunkBytes(std::optional<std::uintmax_t> left) const {
    if (limits_.least == limits_.most) return limits_.least;
    const std::lock_guard lock(mutex_);
    const double bytesPerSecond = timedSeconds_ > 0 ? timedBytes_ / timedSeconds_ : 0;
    return ChunkBytes(limits_, bytesPerSecond, left, threads_);
  }

  // A worker: the next chunk to solve, or nullptr when there is none left.
  std::unique_ptr<Chunk> Take() {
    std::unique_lock lock(mutex_);
    workQueued_.wait(lock, [this] { return stopped_ || !work_.empty() || !reading_; });
    if (stopped_ || work_.empty()) return nullptr;
    std::unique_ptr<Chunk> chunk = std::move(work_.front());
    work_.pop_front();
    return chunk;
  }
  // A worker: the chunk solved, in `seconds`.
  void Done(std::unique_ptr<Chunk> chunk, double seconds) {
    bool next = false;
    {
      const std::lock_guard lock(mutex_);
      // The pace of the latest chunks counts most: half the weight is the last chunk's.
      timedBytes_ = timedBytes_ / 2 + static_cast<double>(chunk->text.size());
      timedSeconds_ = timedSeconds_ / 2 + seconds;
      const std::uint64_t sequence = chunk->sequence;
      next = sequence == written_;
      done_.emplace(sequence, std::move(chunk));
    }
    if (next) chunkDone_.notify_one();
  }

  // The writer: the next chunk in input order, or nullptr at the end (or when stopped). The
  // chunk's place is free once the writer asks for the next one.
  // stopAsked is asked while the writer waits; when it says so, the run stops.
  std::unique_ptr<Chunk> Next(const std::function<bool()>& stopAsked) {
    std::unique_lock lock(mutex_);
    if (written_ > 0) {
      --inFlight_;
      lock.unlock();
      roomFreed_.notify_one();
      lock.lock();
    }
    const auto ready = [this] {
      return stopped_ || done_.contains(written_) || (!reading_ && written_ == pushed_);
    };
    while (!chunkDone_.wait_for(lock, kStopPoll, ready)) {
      if (stopAsked()) {
        stopped_ = true;
        NotifyAll();
      }
    }
    const auto found = done_.find(written_);
    if (stopped_ || found == done_.end()) return nullptr;
    std::unique_ptr<Chunk> chunk = std::move(found->second);
    done_.erase(found);
    ++written_;
    return chunk;
  }

  // Ends the run early: every side returns at its next step.
  void Stop() {
    {
      const std::lock_guard lock(mutex_);
      stopped_ = true;
    }
    NotifyAll();
  }
  // For a worker between lines: whether the run has stopped, without taking the lock.
  bool Stopped() const { return stopped_.load(std::memory_order_relaxed); }

 private:
  void NotifyAll() {
    roomFreed_.notify_all();
    workQueued_.notify_all();
    chunkDone_.notify_all();
  }

  mutable std::mutex mutex_;
  std::condition_variable roomFreed_;   // the reader waits on it
  std::condition_variable workQueued_;  // the workers
  std::condition_variable chunkDone_;   // the writer
  const std::size_t maxInFlight_;
  const std::size_t threads_;
  const ChunkLimits limits_;
  std::size_t inFlight_ = 0;
  std::uint64_t pushed_ = 0;
  std::uint64_t written_ = 0;
  bool reading_ = true;
  std::atomic<bool> stopped_ = false;  // set under mutex_, read without it by Stopped
  std::deque<std::unique_ptr<Chunk>> work_;
  std::map<std::uint64_t, std::unique_ptr<Chunk>> done_;
  // The bytes and the seconds of the chunks solved, each halved at every chunk since.
  double timedBytes_ = 0;
  double timedSeconds_ = 0;
};

// Solves (or explains) the lines of the chunk; leaves off when the run stops, since the chunk
// is then not written.
void SolveChunk(Chunk& chunk, const RunOptions& options, const Pipeline& pipeline) {
  const std::string_view text = chunk.text;
  const Columns columns{options.count, options.rate};
  std::uint64_t number = chunk.firstLine;
  for (std::size_t at = 0; at < text.size() && !pipeline.Stopped(); ++number) {
    const std::size_t end = text.find('\n', at);
    const PuzzleLine line = ReadPuzzleLine(text.substr(at, end - at));
    at = end + 1;
    if (line.kind == LineKind::kPuzzle) {
      if (options.explain) {
        ExplainLine(line.grid, chunk.out);
      } else {
        SolveLine(line.grid, columns, chunk.out);
      }
      ++chunk.puzzles;
    } else if (line.kind == LineKind::kNotPuzzle) {
      chunk.out.append("-\t").append(line.reason).append(options.explain ? "\n\n" : "\n");
      chunk.err.append(*chunk.name)
          .append(":")
          .append(std::to_string(number))
          .append(": ")
          .append(line.reason)
          .append("\n");
      ++chunk.badLines;
    }
  }
}

// Reads one file into chunks of whole lines; false when the run stopped meanwhile. Input that a
// person types (interactive) is read a line at a time, and each line goes out as a chunk of its
// own as soon as it ends.
class FileReader {
 public:
  FileReader(Pipeline& pipeline, const std::string& name, std::optional<std::uintmax_t> size,
             const std::function<int()>& stopStatus)
      : pipeline_(pipeline), name_(name), size_(size), stopStatus_(stopStatus) {}

  bool Read(std::FILE* file, bool interactive) {
    std::string buffer(kChunkBytes, '\0');
    bool start = true;
    for (;;) {
      const std::size_t got = Fill(file, buffer, interactive);
      // A stop signal ends a wait for input early (EINTR), with or without some bytes.
      if (stopStatus_() != 0) return false;
      if (got == 0) break;
      std::string_view data(buffer.data(), got);
      if (start && data.starts_with(kByteOrderMark)) data.remove_prefix(kByteOrderMark.size());
      start = false;
      bytes_ += got;
      Append(data);
      if (interactive) {
        if (!Emit(pending_.rfind('\n') + 1)) return false;
        continue;
      }
      for (std::size_t bytes = ChunkBytes(); pending_.size() >= bytes; bytes = ChunkBytes()) {
        std::size_t end = pending_.find('\n', bytes - 1);
        if (end == std::string::npos) end = pending_.rfind('\n');  // a line still being read
        if (end == std::string::npos) break;
        if (!Emit(end + 1)) return false;
      }
    }
    const int error = std::ferror(file) ? errno : 0;
    if (lineLength_ > 0) EndLine();  // a last line with no line end
    if (!Emit(pending_.size())) return false;
    if (error != 0) return Fail(error);
    return true;
  }

  // A chunk that stands for the file that could not be opened or read.
  bool Fail(int error) { return Fail(std::string_view(std::strerror(error))); }
  bool Fail(std::string_view reason) {
    auto chunk = std::make_unique<Chunk>();
    chunk->name = &name_;
    chunk->failure = name_ + ": ";
    chunk->failure += reason;
    failed_ = true;
    return pipeline_.Push(std::move(chunk));
  }
  bool failed() const { return failed_; }

 private:
  // Reads into buffer: as much as there is room for, or, interactive, up to and with the first
  // line end. Returns the bytes read, 0 at the end of the input.
  static std::size_t Fill(std::FILE* file, std::string& buffer, bool interactive) {
    if (!interactive) return std::fread(buffer.data(), 1, buffer.size(), file);
    std::size_t got = 0;
    while (got < buffer.size()) {
      const int c = std::getc(file);
      if (c == EOF) break;
      buffer[got++] = static_cast<char>(c);
      if (c == '\n') break;
    }
    return got;
  }

  // Appends data to the pending lines; the part of a line past kLineCap bytes is dropped.
  void Append(std::string_view data) {
    while (!data.empty()) {
      const std::size_t newline = data.find('\n');
      const std::string_view text = data.substr(0, newline);
      const std::size_t kept =
          lineLength_ < kLineCap ? std::min(text.size(), kLineCap - lineLength_) : 0;
      pending_.append(text.substr(0, kept));
      if (kept < text.size()) NoteDropped(text.substr(kept));
      lineLength_ += text.size();
      if (newline == std::string_view::npos) break;
      EndLine();
      data.remove_prefix(newline + 1);
    }
  }

  // Ends the line being read with its '\n'.
  void EndLine() {
    if (lineLength_ > kLineCap) {
      EndOverlongLine();
    } else {
      pending_ += '\n';
    }
    lineLength_ = 0;
  }

  // Bytes of an overlong line past kLineCap: notes whether they are blank as a line's end is
  // (spaces and tabs, then perhaps the '\r' of a CRLF).
  void NoteDropped(std::string_view dropped) {
    if (!droppedBlank_) return;
    if (droppedCr_) droppedBlank_ = false;  // a '\r' that more of the line follows
    droppedCr_ = dropped.back() == '\r';
    if (droppedCr_) dropped.remove_suffix(1);
    if (!IsBlank(dropped)) droppedBlank_ = false;
  }

  // Ends the kept part of an overlong line. When that part reads as a blank line (the reader
  // skips those) or as a puzzle followed by blanks, but the whole line does not (its dropped part
  // is not blank, or the kept part ends in a CR that more of the line follows), its last byte
  // becomes '~': the line then reads as what it is, not a puzzle, for the reason that its first
  // bytes give. (A tab ends a puzzle, and what follows it is a note: a kept part with one reads
  // as the whole line does either way. Over a thousand spaces and then a tab read as a bad line.)
  void EndOverlongLine() {
    const std::string_view kept = std::string_view(pending_).substr(pending_.size() - kLineCap);
    const bool wholeReadsAsKept = droppedBlank_ && kept.back() != '\r';
    if (!wholeReadsAsKept && ReadPuzzleLine(kept).kind != LineKind::kNotPuzzle) {
      pending_.back() = '~';
    }
    pending_ += '\n';
    droppedBlank_ = true;
    droppedCr_ = false;
  }

  static bool IsBlank(std::string_view text) {
    return text.find_first_not_of(" \t") == std::string_view::npos;
  }

  // The bytes of the next chunk, as the pipeline sizes it.
  std::size_t ChunkBytes() const {
    std::optional<std::uintmax_t> left;
    if (size_) left = *size_ > chunkedBytes_ ? *size_ - chunkedBytes_ : 0;
    return pipeline_.NextChunkBytes(left);
  }

  // Queues the first `length` bytes of the pending lines (whole lines) as one chunk.
  bool Emit(std::size_t length) {
    if (length == 0) return true;
    auto chunk = std::make_unique<Chunk>();
    chunk->name = &name_;
    chunk->firstLine = nextLine_;
    chunk->text.assign(pending_, 0, length);
    chunkedBytes_ += length;
    chunk->inputBytes = bytes_ - emittedBytes_;
    emittedBytes_ = bytes_;
    pending_.erase(0, length);
    nextLine_ +=
        static_cast<std::uint64_t>(std::count(chunk->text.begin(), chunk->text.end(), '\n'));
    return pipeline_.Push(std::move(chunk));
  }

  Pipeline& pipeline_;
  const std::string& name_;
  const std::optional<std::uintmax_t> size_;  // of a regular file
  const std::function<int()>& stopStatus_;
  std::string pending_;
  std::size_t lineLength_ = 0;  // of the line being read so far, in the input
  bool droppedBlank_ = true;    // the bytes dropped from the line so far are blank
  bool droppedCr_ = false;      // and the last of them is a '\r'
  std::uint64_t nextLine_ = 1;
  std::size_t bytes_ = 0;
  std::size_t emittedBytes_ = 0;
  std::uintmax_t chunkedBytes_ = 0;  // of the lines queued so far
  bool failed_ = false;
};

// The size of the named regular file, or nothing (standard input, a pipe, an error).
std::optional<std::uintmax_t> FileSize(const std::string& name) {
  if (name == "-") return std::nullopt;
  std::error_code error;
  const std::filesystem::path path(std::u8string(name.begin(), name.end()));
  if (!std::filesystem::is_regular_file(path, error)) return std::nullopt;
  const std::uintmax_t size = std::filesystem::file_size(path, error);
  if (error) return std::nullopt;
  return size;
}

struct Outcome {
  std::size_t badLines = 0;
  bool readFailed = false;
  bool writeFailed = false;  // with a message; a reader that went away is no failure
};

// Writes the chunks in order to out and err, with the progress line; ends the run when out can
// no longer be written.
void WriteChunks(Pipeline& pipeline, const Console& console, std::optional<std::uintmax_t> total,
                 Outcome& outcome) {
  Progress progress(console.err, console.errIsTerminal, total);
  std::size_t puzzles = 0;
  std::uintmax_t bytes = 0;
  const std::function<bool()> stopAsked = [&console] { return console.stopStatus() != 0; };
  // A terminal reader sees each answer at once, and so does a reader of answers to typed lines.
  const bool flushEach = console.outIsTerminal || console.inIsTerminal;
  while (std::unique_ptr<Chunk> chunk = pipeline.Next(stopAsked)) {
    if (stopAsked()) break;
    if (!chunk->err.empty() || !chunk->failure.empty()) {
      progress.Clear();
      std::fputs(chunk->err.c_str(), console.err);
      if (!chunk->failure.empty()) {
        std::fprintf(console.err, "quorvel-sudoku: %s\n", chunk->failure.c_str());
        outcome.readFailed = true;
      }
    }
    outcome.badLines += chunk->badLines;
    // Output on a terminal goes above the progress line: the line is wiped, and drawn again
    // below once the output is out.
    if (console.outIsTerminal) progress.Clear();
    if (std::fwrite(chunk->out.data(), 1, chunk->out.size(), console.out) != chunk->out.size()) {
      break;
    }
    if (flushEach) std::fflush(console.out);
    puzzles += chunk->puzzles + chunk->badLines;
    bytes += chunk->inputBytes;
    progress.Update(puzzles, bytes);
  }
  progress.Clear();
  pipeline.Stop();  // after a failed write the others must not wait for the writer
  outcome.writeFailed = !FlushOutput(console);
}

}  // namespace

bool FlushOutput(const Console& console) {
  if (std::fflush(console.out) == 0 && std::ferror(console.out) == 0) return true;
  const int error = errno;
  // A closed pipe: EPIPE, which the C library of Windows reports as EINVAL.
#if defined(_WIN32)
  const bool closedPipe = error == EPIPE || error == EINVAL;
#else
  const bool closedPipe = error == EPIPE;
#endif
  if (closedPipe) return true;
  std::fprintf(console.err, "quorvel-sudoku: standard output: %s\n", std::strerror(error));
  return false;
}

int RunSolve(const RunOptions& options, const Console& console) {
  if (console.outClosed) {
    // A file opened now would take the closed output's place and read as the output itself.
    std::fputs("quorvel-sudoku: standard output is closed\n", console.err);
    return kExitFailure;
  }
  std::vector<std::string> names = options.files;
  if (names.empty()) names.emplace_back("-");
  std::vector<std::optional<std::uintmax_t>> sizes;
  std::optional<std::uintmax_t> total = 0;
  for (const std::string& name : names) {
    const std::optional<std::uintmax_t> size = sizes.emplace_back(FileSize(name));
    total = total && size ? std::optional(*total + *size) : std::nullopt;
  }
  const std::string stdinName(kStdinName);

  const int threads = std::max(options.threads, 1);
  const ChunkLimits chunks = options.explain ? kExplainChunks
                             : options.rate  ? kRateChunks
                                             : kSolveChunks;
  Pipeline pipeline(static_cast<std::size_t>(threads) * 4 + 2, static_cast<std::size_t>(threads),
                    chunks);
  Outcome outcome;
  std::thread writer(WriteChunks, std::ref(pipeline), std::cref(console), total, std::ref(outcome));
  std::vector<std::thread> workers;
  workers.reserve(static_cast<std::size_t>(threads));
  for (int t = 0; t < threads; ++t) {
    workers.emplace_back([&pipeline, &options] {
      while (std::unique_ptr<Chunk> chunk = pipeline.Take()) {
        const auto start = std::chrono::steady_clock::now();
        SolveChunk(*chunk, options, pipeline);
        const std::chrono::duration<double> took = std::chrono::steady_clock::now() - start;
        pipeline.Done(std::move(chunk), took.count());
      }
    });
  }
  console.acceptStop();

  bool readFailed = false;
  for (std::size_t n = 0; n < names.size(); ++n) {
    const std::string& name = names[n];
    const bool isStdin = name == "-";
    FileReader reader(pipeline, isStdin ? stdinName : name, sizes[n], console.stopStatus);
    std::FILE* file = isStdin ? console.in : console.open(name);
    const int openError = errno;
    if (console.stopStatus() != 0) {  // perhaps while opening a named pipe
      if (file != nullptr && !isStdin) std::fclose(file);
      break;
    }
    bool going = true;
    if (file == nullptr) {
      going = reader.Fail(openError);
    } else if (console.isOutput(file)) {
      // Read, a file that is also the output would grow with every line solved, without end.
      going = reader.Fail("it is the output file too");
    } else {
      going = reader.Read(file, isStdin && console.inIsTerminal);
    }
    if (file != nullptr && !isStdin) std::fclose(file);
    readFailed = readFailed || reader.failed();
    if (!going) break;
  }
  pipeline.FinishReading();
  for (std::thread& worker : workers) worker.join();
  writer.join();

  if (const int stop = console.stopStatus(); stop != 0) return stop;
  if (readFailed || outcome.writeFailed) return kExitFailure;
  return outcome.badLines > 0 ? kExitBadLines : kExitOk;
}

}  // namespace quorvel
