#pragma once

// Sends standard output to /dev/null while it lives. Loading a picture prints two lines on
// standard output, which would bury the benchmark's report.
class CQuietStdout {
  public:
    CQuietStdout();
    ~CQuietStdout();
    CQuietStdout(const CQuietStdout&) = delete;
    CQuietStdout& operator=(const CQuietStdout&) = delete;

  private:
    int saved_;
};
