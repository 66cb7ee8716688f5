// Block handles ("win\blockio"): files read in whole blocks by the stream
// readers. No archive fallback and no surface-lock guard.
#include <climits>

#include "lib/cmn/file.h"
#include "lib/cmn/msg.h"

// Opens a file for reading, reports its length and block size, and then reads it by a number of
// blocks rather than bytes. Calls go straight to the file layer with the handle it gave, and no
// state is kept here, so readblockhandlea asks for the block size again on each call.
int openblockhandle(const char *name, int *handle, int *offset, int *size, int *blocksize)
{
    if (handle != nullptr)
        *handle = 0;
    if (offset != nullptr)
        *offset = 0;
    if (size != nullptr)
        *size = 0;
    if (blocksize != nullptr)
        *blocksize = 0;
    int h = 0, length = 0, block = 0;
    if (handle == nullptr || !fileopen(name, FILEMODE_READING, 0, &h)) {
        if (checkswitch)
            FATAL("win\\blockio", "openblockhandle - OPEN FAILED ON '%s'\n", shownpath(name).c_str());
        return 0;
    }
    // The caller's handle is set only after this succeeds, so a failure closes h here and leaves 0
    // outside.
    if (!fileinfo(h, nullptr, &block, &length)) {
        fileclose(h);
        if (checkswitch)
            FATAL("win\\blockio", "openblockhandle - INFO FAILED ON '%s'\n", shownpath(name).c_str());
        return 0;
    }
    *handle = h;
    if (size != nullptr)
        *size = length;
    if (blocksize != nullptr)
        *blocksize = block;
    return 1;
}

int readblockhandlea(int handle, void *destination, int blocks)
{
    int block = 0;
    if (!fileinfo(handle, nullptr, &block, nullptr)) {
        if (checkswitch)
            FATAL("win\\blockio", "readblockhandlea - INFO FAILED\n");
        return 0;
    }
    if (blocks <= 0)
        return 0;
    // Multiplied as long long because int could overflow: 600000 blocks of 4096 bytes make
    // 2457600000, above INT_MAX.
    long long count = (long long)blocks * block;
    return fileread(handle, destination, count > INT_MAX ? INT_MAX : (int)count);
}

int seekblockhandlea(int handle, int position)
{
    if (!fileseek(handle, position)) {
        FATAL("win\\blockio", "seekblockhandlea - SEEK FAILED\n");
        return 0;
    }
    return filetell(handle);
}

int closeblockhandle(int handle)
{
    return fileclose(handle);
}

int blockhandlefile(void)
{
    FATAL("win\\blockio", "blockhandlefile - NOT CURRENTLY SUPPORTED\n");
    return 0;
}
