/* A fault at one step of a program's file work, for tests (LD_PRELOAD): the steps counted are the
 * writes to regular files and the renames, links and removals of paths under one folder. At step
 * TALMA_STEP_AT the program is killed (SIGKILL, as a kill -9 or a power cut stops it) or, with
 * TALMA_STEP_FAULT=fail, that step fails with EIO ("StepFault: this step fails" on standard error).
 * Nothing else of the program changes.
 *
 *   TALMA_STEP_UNDER=/folder TALMA_STEP_AT=N [TALMA_STEP_FAULT=kill|fail] LD_PRELOAD=libtest-stepfault.so PROGRAM
 */
#define _GNU_SOURCE
#include <dlfcn.h>
#include <errno.h>
#include <signal.h>
#include <stdatomic.h>
#include <stdio.h>
#include <stdlib.h>
#include <string.h>
#include <sys/stat.h>
#include <unistd.h>

static atomic_long steps;

static int inside(const char *path)
{
    const char *folder = getenv("TALMA_STEP_UNDER");
    if (!folder || !*folder || !path)
        return 0;
    const size_t n = strlen(folder);
    return strncmp(path, folder, n) == 0 && (path[n] == '/' || path[n] == '\0');
}

/* An open regular file under the folder (one made without a name shows as "FOLDER/#123 (deleted)"). */
static int fileInside(int fd)
{
    struct stat st;
    if (fstat(fd, &st) != 0 || !S_ISREG(st.st_mode))
        return 0;
    char link[64];
    snprintf(link, sizeof link, "/proc/self/fd/%d", fd);
    char path[4096];
    const ssize_t n = readlink(link, path, sizeof path - 1);
    if (n <= 0)
        return 0;
    path[n] = '\0';
    return inside(path);
}

/* Whether this step is to fail (said on standard error, so that a test knows the fault was met); at
 * the step to kill at, the program ends here. */
static int faultHere(void)
{
    const char *at = getenv("TALMA_STEP_AT");
    if (!at || atomic_fetch_add(&steps, 1) + 1 != atol(at))
        return 0;
    const char *fault = getenv("TALMA_STEP_FAULT");
    if (fault && strcmp(fault, "fail") == 0) {
        static const char said[] = "StepFault: this step fails\n";
        ssize_t (*real)(int, const void *, size_t) = (ssize_t(*)(int, const void *, size_t))dlsym(RTLD_NEXT, "write");
        if (real(2, said, sizeof said - 1) < 0)
            return 1;
        errno = EIO;
        return 1;
    }
    raise(SIGKILL);
    return 1;
}

ssize_t write(int fd, const void *data, size_t n)
{
    static ssize_t (*real)(int, const void *, size_t);
    if (!real)
        real = (ssize_t(*)(int, const void *, size_t))dlsym(RTLD_NEXT, "write");
    if (fileInside(fd) && faultHere())
        return -1;
    return real(fd, data, n);
}

int rename(const char *from, const char *to)
{
    static int (*real)(const char *, const char *);
    if (!real)
        real = (int (*)(const char *, const char *))dlsym(RTLD_NEXT, "rename");
    if ((inside(from) || inside(to)) && faultHere())
        return -1;
    return real(from, to);
}

int renameat2(int fromDir, const char *from, int toDir, const char *to, unsigned flags)
{
    static int (*real)(int, const char *, int, const char *, unsigned);
    if (!real)
        real = (int (*)(int, const char *, int, const char *, unsigned))dlsym(RTLD_NEXT, "renameat2");
    if ((inside(from) || inside(to)) && faultHere())
        return -1;
    return real(fromDir, from, toDir, to, flags);
}

int linkat(int fromDir, const char *from, int toDir, const char *to, int flags)
{
    static int (*real)(int, const char *, int, const char *, int);
    if (!real)
        real = (int (*)(int, const char *, int, const char *, int))dlsym(RTLD_NEXT, "linkat");
    if (inside(to) && faultHere())
        return -1;
    return real(fromDir, from, toDir, to, flags);
}

int unlink(const char *path)
{
    static int (*real)(const char *);
    if (!real)
        real = (int (*)(const char *))dlsym(RTLD_NEXT, "unlink");
    if (inside(path) && faultHere())
        return -1;
    return real(path);
}

int rmdir(const char *path)
{
    static int (*real)(const char *);
    if (!real)
        real = (int (*)(const char *))dlsym(RTLD_NEXT, "rmdir");
    if (inside(path) && faultHere())
        return -1;
    return real(path);
}
