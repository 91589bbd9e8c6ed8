// A system call of the browser build's C library, put right: fstat of an
// open file looks at the file itself. The stock one looks the file up by the
// name it was opened under, so that a file renamed while open (the
// all-or-nothing writer's new file, which takes the old one's place and is
// then looked at through its descriptor) cannot be looked at any more.
mergeInto(LibraryManager.library, {
  __syscall_fstat64__deps: ['$SYSCALLS', '$FS'],
  __syscall_fstat64: function (fd, buf) {
    try {
      var stream = SYSCALLS.getStreamFromFD(fd);
      var node = stream.node;
      return SYSCALLS.doStat(function () {
        if (!node.node_ops.getattr) throw new FS.ErrnoError({{{ cDefine('EPERM') }}});
        return node.node_ops.getattr(node);
      }, stream.path, buf);
    } catch (e) {
      if (typeof FS == 'undefined' || !(e instanceof FS.ErrnoError)) throw e;
      return -e.errno;
    }
  },
});
