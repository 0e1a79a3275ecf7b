// Starts an exchange with the server given as its argument, says so on stdout and returns from
// main while the exchange is still running: the program must still exit.
#include <chrono>
#include <iostream>
#include <thread>

#include "engine/net/Http.h"

int main(int argc, char** argv) {
  if (argc != 2) return 2;
  engine::HttpRequest request;
  request.url = argv[1];
  request.readTimeout = std::chrono::seconds(30);
  request.deadline = std::chrono::seconds(120);
  auto task = engine::Http::SendAsync(request);
  std::this_thread::sleep_for(std::chrono::milliseconds(300));
  std::cout << (task.IsCompleted() ? "finished early" : "in flight") << std::endl;
  return 0;
}
