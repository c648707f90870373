#!/usr/bin/python3
"""A save is durable: the workbook's bytes are flushed before it is renamed over the
target, and the folder is flushed after the rename. Watched with strace.

    check_durable_save.py <xls_sample_writer>
"""
import os
import re
import subprocess
import sys
import tempfile


def main():
    writer = sys.argv[1]
    with tempfile.TemporaryDirectory(prefix="durable-save-") as work:
        log = os.path.join(work, "calls.log")
        # LeakSanitizer cannot run under ptrace: the sanitizer build's leak check is off here.
        env = dict(os.environ)
        env["ASAN_OPTIONS"] = env.get("ASAN_OPTIONS", "") + ":detect_leaks=0"
        subprocess.run(
            [
                "strace",
                "-f",
                "-qq",
                "-o",
                log,
                "-e",
                "trace=openat,fsync,fdatasync,rename,renameat,renameat2,close",
                writer,
                "small",
                work,
            ],
            check=True,
            env=env,
        )
        with open(log, encoding="utf-8", errors="replace") as f:
            calls = f.read().splitlines()
    # The descriptor of the temporary file and of the folder, as strace shows them.
    temp_fd = folder_fd = None
    order = []
    for line in calls:
        call = re.sub(r"^\d+\s+", "", line)
        opened = re.match(r'openat\(AT_FDCWD, "([^"]*)", ([^)]*)\)\s*= (\d+)', call)
        if opened:
            path, flags, fd = opened.groups()
            # A descriptor number is reused after a close: the latest open owns it.
            temp_fd = (
                fd
                if "O_CREAT" in flags and path.endswith(".tmp")
                else (None if temp_fd == fd else temp_fd)
            )
            folder_fd = (
                fd
                if "O_DIRECTORY" in flags and path.rstrip("/") == work
                else (None if folder_fd == fd else folder_fd)
            )
            continue
        synced = re.match(r"f(?:data)?sync\((\d+)\)\s*= 0", call)
        if synced:
            fd = synced.group(1)
            if fd == temp_fd:
                order.append("sync file")
            elif fd == folder_fd:
                order.append("sync folder")
        elif re.match(r"rename(at2?)?\(.*one\.xls.*\)\s*= 0", call):
            order.append("rename")
    if order != ["sync file", "rename", "sync folder"]:
        print("FAIL: the save's calls were %r, not file sync, rename, folder sync" % order)
        sys.exit(1)
    print("the save syncs the file, renames it, then syncs the folder")


if __name__ == "__main__":
    main()
