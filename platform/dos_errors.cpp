// Host errno to DOS error number.
//
//   errno                                    DOS
//   ENOENT                                   2  file not found (callers turn it
//                                               into 3 when a directory is missing)
//   ENOTDIR, ENAMETOOLONG                    3  path not found
//   EMFILE, ENFILE                           4  too many open files
//   EACCES, EPERM, EROFS, EEXIST, EISDIR,    5  access denied
//   ENOTEMPTY, ELOOP, EBUSY, ETXTBSY
//   EBADF                                    6  invalid handle
//   EXDEV                                    17 not the same device
//   ENOSPC, EDQUOT, EFBIG                    101 disk full
//   EIO, ENXIO, ENODEV, ENOMEDIUM            152 drive not ready
//   anything else                            5  access denied
#include <cerrno>

#include "platform/dos.h"

namespace dos {

int ErrnoToDos(int err) {
  switch (err) {
    case 0: return doserr::None;
    case ENOENT: return doserr::FileNotFound;
    case ENOTDIR:
    case ENAMETOOLONG: return doserr::PathNotFound;
    case EMFILE:
    case ENFILE: return doserr::TooManyFiles;
    case EBADF: return doserr::InvalidHandle;
    case EXDEV: return doserr::NotSameDevice;
    case ENOSPC:
    case EDQUOT:
    case EFBIG: return doserr::DiskWrite;
    case EIO:
    case ENXIO:
    case ENODEV:
#ifdef ENOMEDIUM
    case ENOMEDIUM:
#endif
      return doserr::DriveNotReady;
    default: return doserr::AccessDenied;
  }
}

}  // namespace dos
