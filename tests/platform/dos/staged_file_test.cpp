/*
 * Checks that StagedFile keeps new bytes apart from the named file until commit, and what then
 * happens to owner, mode, links and other names. Work that needs another user, a file size limit
 * or a sudden end runs through inChild, because such changes could not be undone in the test
 * process. The setups give files to other users, so the tests expect to be started as root. Nearly
 * every case ends with a look at box.files(), which would show a staged file left behind.
 */
#include "platform/dos/staged_file.h"

#include <grp.h>
#include <gtest/gtest.h>
#include <sys/resource.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <csignal>
#include <cstdlib>
#include <functional>

#include "platform/dos/input_file.h"
#include "tests/support/sandbox.h"

namespace dos {
namespace {

// Serves as the group id as well as the user id.
constexpr uid_t nobody = 65534;

struct stat statusOf(const std::string& path) {
  struct stat status {};
  // lstat does not follow a symbolic link, so callers can see whether the name itself is still a
  // link.
  if (::lstat(path.c_str(), &status) != 0) throw std::system_error(lastError());
  return status;
}

/// Runs `work` in a child process, as nobody when `asNobody`, and returns how the child ended.
int inChild(const std::function<bool()>& work, bool asNobody = false) {
  const pid_t child = ::fork();
  if (child == 0) {
    // The order matters: once setuid has given up root, the process may change neither its groups
    // nor its group id. Exit code 3 sets a failed switch apart from work that returned false,
    // which gives 1. Leaving by _exit skips the exit handlers and destructors that the child
    // inherited from the test.
    if (asNobody &&
        (::setgroups(0, nullptr) != 0 || ::setgid(nobody) != 0 || ::setuid(nobody) != 0)) {
      ::_exit(3);
    }
    ::_exit(work() ? 0 : 1);
  }
  int status = 0;
  ::waitpid(child, &status, 0);
  // This is the raw wait status: 0 means that the work returned true, and other values need
  // WIFSIGNALED or WEXITSTATUS.
  return status;
}

/// Writes `content` to `name` and commits it, or drops it.
bool replace(const std::string& name, std::string_view content, bool commit = true) {
  StagedFile file(name, Mode::binary);
  if (!file) return false;
  file.file().write(content);
  // Returning without a commit destroys the file object, and that drops the staged bytes.
  if (!commit) return true;
  return !file.commit();
}

TEST(StagedFile, ReplacesTheNameOnlyAtCommit) {
  for (const bool hadFile : {false, true}) {
    const test::Sandbox box;
    const std::string name = box.path("out.ply");
    if (hadFile) box.write("out.ply", "old");
    const auto before = box.files();
    {
      StagedFile file(name, Mode::text);
      file.file().write(std::string(200000, 'x') + "\n");
      // After the flush the bytes have left the buffer, and still the name must show the old
      // state.
      ASSERT_TRUE(file.file().flush());
      EXPECT_EQ(box.exists("out.ply") ? box.read("out.ply") : "", hadFile ? "old" : "");
    }
    EXPECT_EQ(box.files(), before) << "an output that is dropped changes nothing";
    EXPECT_EQ(box.exists("out.ply") ? box.read("out.ply") : "", hadFile ? "old" : "");

    StagedFile file(name, Mode::text);
    file.file().write("new\n");
    EXPECT_FALSE(file.commit());
    // Text mode turned the LF into CR LF on the way.
    EXPECT_EQ(box.read("out.ply"), "new\r\n");
    EXPECT_EQ(box.files(), std::vector<std::string>{"out.ply"});
  }
}

TEST(StagedFile, KeepsTheOwnerTheModeTheLinksAndTheOtherNames) {
  const test::Sandbox box;
  box.write("owned", "old");
  box.write("shared", "old");
  box.write("real", "old");
  // The owner is set before the mode, because a change of owner can clear the set-user-ID bit in
  // 4751. The link dangling points into sub, where no file exists yet.
  box.shell(
      "chown 65534:65534 owned && chmod 4751 owned && ln shared second && ln -s real link"
      " && ln -s sub/missing dangling && mkdir sub && ln -s /dev/null null");
  for (const char* name : {"owned", "shared", "link", "dangling", "null"}) {
    EXPECT_TRUE(replace(box.path(name), "new")) << name;
  }
  const struct stat owned = statusOf(box.path("owned"));
  EXPECT_EQ(owned.st_uid, nobody);
  EXPECT_EQ(owned.st_gid, nobody);
  // The mask 07777 takes in the set-ID and sticky bits, which 0777 would miss.
  EXPECT_EQ(owned.st_mode & 07777, 04751);
  EXPECT_EQ(box.read("second"), "new") << "the other name sees the new bytes";
  // Two links show that both names still share one inode, which a rename over shared would have
  // split.
  EXPECT_EQ(statusOf(box.path("shared")).st_nlink, 2U);
  EXPECT_TRUE(S_ISLNK(statusOf(box.path("link")).st_mode));
  EXPECT_EQ(box.read("real"), "new");
  EXPECT_TRUE(S_ISLNK(statusOf(box.path("dangling")).st_mode));
  // The commit created the target of the link instead of putting a file in the link's place.
  EXPECT_EQ(box.read("sub/missing"), "new");
  // A device is written through; a rename would have left a regular file in place of the link or
  // the device.
  EXPECT_TRUE(S_ISCHR(statusOf("/dev/null").st_mode));
  EXPECT_EQ(box.files(), (std::vector<std::string>{"dangling", "link", "null", "owned", "real",
                                                   "second", "shared", "sub/missing"}));
}

TEST(StagedFile, KeepsTheModeOfAUsersOwnFile) {
  const test::Sandbox box;
  // Mode 755 on the sandbox lets nobody pass through it, and owning dir lets nobody create and
  // rename files there.
  box.shell(
      "chmod 755 . && mkdir dir && chown 65534:65534 dir && echo -n old >dir/file"
      " && chown 65534:65534 dir/file && chmod 640 dir/file");
  const std::string name = box.path("dir/file");
  EXPECT_EQ(inChild([&] { return replace(name, "new"); }, true), 0);
  EXPECT_EQ(box.read("dir/file"), "new");
  const struct stat after = statusOf(name);
  EXPECT_EQ(after.st_uid, nobody);
  EXPECT_EQ(after.st_gid, nobody);
  EXPECT_EQ(after.st_mode & 07777, 0640);
  EXPECT_EQ(box.files(), std::vector<std::string>{"dir/file"});
}

TEST(StagedFile, ReplacesWhatARenameWouldLoseByCopyingOverIt) {
  struct Case {
    const char* what;
    const char* setup;  // makes "dir/file", which nobody may write
  };
  // Nobody cannot give a new file to group 0, cannot create one in a directory closed to it, and
  // cannot rename over another user's file in a sticky directory. Each time the old file itself
  // can be written.
  const Case cases[] = {
      {"a group that nobody is not in",
       "mkdir dir && chmod 777 dir && echo -n old >dir/file"
       " && chown 65534:0 dir/file && chmod 664 dir/file"},
      {"a directory that nobody may not write",
       "mkdir dir && echo -n old >dir/file && chmod 666 dir/file"},
      {"a sticky directory of another user",
       "mkdir dir && chmod 1777 dir && echo -n old >dir/file && chmod 666 dir/file"},
  };
  for (const Case& setup : cases) {
    SCOPED_TRACE(setup.what);
    const test::Sandbox box;
    // tmp gives the staged bytes a place to go when dir cannot take them; the child inherits
    // TMPDIR through the fork.
    box.shell(std::string("chmod 755 . && mkdir tmp && chmod 777 tmp && ") + setup.setup);
    const struct stat before = statusOf(box.path("dir/file"));
    ::setenv("TMPDIR", box.path("tmp").c_str(), 1);
    const std::string name = box.path("dir/file");
    // The first run stages and drops, which must leave the old bytes alone.
    EXPECT_EQ(inChild([&] { return replace(name, "dropped", false); }, true), 0);
    EXPECT_EQ(box.read("dir/file"), "old");
    EXPECT_EQ(inChild([&] { return replace(name, "new and longer"); }, true), 0);
    ::unsetenv("TMPDIR");
    EXPECT_EQ(box.read("dir/file"), "new and longer");
    const struct stat after = statusOf(name);
    // The same inode proves that the bytes were copied into the old file and that no new file took
    // its name.
    EXPECT_EQ(after.st_ino, before.st_ino);
    EXPECT_EQ(after.st_uid, before.st_uid);
    EXPECT_EQ(after.st_gid, before.st_gid);
    EXPECT_EQ(box.files(), std::vector<std::string>{"dir/file"}) << "nothing staged stays";
  }
}

TEST(StagedFile, KeepsTheNewBytesWhenCopyingOverTheOldFileFailsMidway) {
  const test::Sandbox box;
  box.write("file", "old");
  box.shell("ln file other");  // copied over, not renamed
  const std::string name = box.path("file");
  const std::string fresh(10000, 'n');
  EXPECT_EQ(inChild([&] {
              StagedFile file(name, Mode::binary);
              file.file().write(fresh);
              // The staged bytes have to be on disk before the limit is set, or writing them would
              // already fail.
              file.file().flush();
              ::signal(SIGXFSZ, SIG_IGN);
              // With SIGXFSZ ignored, a write past the limit fails with an error instead of ending
              // the process. The copy can place 100 of the 10000 bytes.
              const rlimit small{100, 100};  // the staged bytes are written; the copy stops
              ::setrlimit(RLIMIT_FSIZE, &small);
              const std::error_code error = file.commit();
              // The old file is damaged by now, so the staged copy is the only whole one: it must
              // survive, and the message must say where it is.
              return error == std::errc::file_too_large && !file.keptAt().empty() &&
                     asText(InputFile(file.keptAt(), Mode::binary).readAll()) == fresh &&
                     commitFailureLines("file", file, error).find(file.keptAt()) !=
                         std::string::npos;
            }),
            0);
  EXPECT_EQ(box.files().size(), 3U) << "the new bytes stay beside";
}

TEST(StagedFile, FitsTheStagedNameWhereverTheNameFits) {
  const test::Sandbox box;
  // 255 bytes is the longest file name on common Linux file systems, so a staged name cannot be
  // made by adding to this one.
  const std::string longest(255, 'n');
  EXPECT_TRUE(replace(box.path(longest), "first"));
  // The second run finds an old file to replace, which the first did not.
  EXPECT_TRUE(replace(box.path(longest), "second"));
  EXPECT_EQ(box.read(longest), "second");
  EXPECT_EQ(StagedFile(box.path(longest + "n"), Mode::binary).error(),
            std::errc::filename_too_long);
  EXPECT_EQ(box.files(), std::vector<std::string>{longest});
}

TEST(StagedFile, RefusesWhatItCannotReplaceWhenItOpens) {
  const test::Sandbox box;
  // Nobody may neither write kept nor create a file in the sandbox, whose mode is 755.
  box.shell("mkdir dir && echo -n old >kept && chmod 444 kept && chmod 755 .");
  EXPECT_EQ(StagedFile(box.path("dir"), Mode::binary).error(), std::errc::is_a_directory);
  EXPECT_EQ(StagedFile(box.path("none/file"), Mode::binary).error(),
            std::errc::no_such_file_or_directory);
  const std::string kept = box.path("kept");
  const std::string fresh = box.path("fresh");
  // Root passes over permission bits, so the refusals have to be tried as nobody.
  EXPECT_EQ(inChild(
                [&] {
                  return StagedFile(kept, Mode::binary).error() == std::errc::permission_denied &&
                         StagedFile(fresh, Mode::binary).error() == std::errc::permission_denied;
                },
                true),
            0);
  EXPECT_EQ(box.files(), std::vector<std::string>{"kept"});
}

TEST(StagedFile, PutsASetInPlaceTogetherOrNotAtAll) {
  const test::Sandbox box;
  const auto run = [&](const std::function<void()>& meanwhile) {
    // Growing the vector moves its elements, so the pointers for commitAll are collected after the
    // last one is in.
    std::vector<StagedFile> files;
    for (const char* name : {"set.msh", "set.ply", "set.mat"}) {
      files.emplace_back(box.path(name), Mode::binary);
      files.back().file().write(std::string("new ") + name);
    }
    // Runs after all three are staged and before any is committed, so a change made here is one
    // that opening could not have seen.
    meanwhile();
    std::vector<StagedFile*> set;
    for (StagedFile& file : files) set.push_back(&file);
    return commitAll(set);
  };
  box.write("set.msh", "old msh");
  box.write("set.mat", "old mat");

  // A directory made where nothing stood stops the set; so does one made where a file stood.
  auto failure = run([&] { box.shell("mkdir set.ply"); });
  ASSERT_TRUE(failure);
  // The index counts within the set, so 1 is set.ply.
  EXPECT_EQ(failure->index, 1U);
  // set.msh comes before the failing file, yet must hold its old bytes.
  EXPECT_EQ(box.read("set.msh"), "old msh");
  box.shell("rmdir set.ply");
  failure = run([&] { box.shell("rm set.mat && mkdir set.mat"); });
  ASSERT_TRUE(failure);
  EXPECT_EQ(failure->index, 2U);
  EXPECT_EQ(failure->error, std::errc::is_a_directory);
  EXPECT_EQ(box.read("set.msh"), "old msh");
  // set.ply had no old file, so undoing the set means that the name is gone again.
  EXPECT_FALSE(box.exists("set.ply"));
  EXPECT_EQ(box.files(), std::vector<std::string>{"set.msh"});

  box.shell("rmdir set.mat");
  EXPECT_FALSE(run([] {}));
  EXPECT_EQ(box.read("set.msh") + box.read("set.ply") + box.read("set.mat"),
            "new set.mshnew set.plynew set.mat");
  EXPECT_EQ(box.files(), (std::vector<std::string>{"set.mat", "set.msh", "set.ply"}));
}

TEST(StagedFile, LeavesTheOldFilesWhenTheRunEndsBeforeTheCommit) {
  const test::Sandbox box;
  box.write("old", "old");
  const auto stopped = [&](const std::function<void()>& end) {
    return inChild([&] {
      StagedFile old(box.path("old"), Mode::binary);
      StagedFile fresh(box.path("fresh"), Mode::binary);
      old.file().write("new");
      fresh.file().write("new");
      end();
      return true;
    });
  };
  const int signalled = stopped([] { ::raise(SIGTERM); });
  EXPECT_TRUE(WIFSIGNALED(signalled) && WTERMSIG(signalled) == SIGTERM);
  // std::exit does not destroy local objects, so removing the staged files cannot rest on their
  // destructors.
  EXPECT_EQ(WEXITSTATUS(stopped([] { std::exit(7); })), 7);
  EXPECT_EQ(box.files(), std::vector<std::string>{"old"});
  EXPECT_EQ(box.read("old"), "old");
}

}  // namespace
}  // namespace dos
