"""socket.io peer of the network tests: python-socketio in aiohttp mode on 127.0.0.1.

Usage: sio_server.py PORT PING_INTERVAL PING_TIMEOUT [CERT KEY]  (PORT 0 picks a free one;
with CERT and KEY it serves TLS)
Prints "READY <port>" once it listens. Events:
  hello           -> "welcome" {sid, query} (the query the handshake carried)
  echo  <arg>     -> "echo_reply" <arg>
  multi           -> "multi_reply" 1, "two", {"three": 3}
  kick            -> the server closes this client's namespace
"""
import asyncio
import ssl
import sys
from urllib.parse import parse_qs

import socketio
from aiohttp import web

port = int(sys.argv[1])
sio = socketio.AsyncServer(async_mode="aiohttp", ping_interval=float(sys.argv[2]),
                           ping_timeout=float(sys.argv[3]), cors_allowed_origins=[])
app = web.Application()
sio.attach(app)
queries = {}


@sio.event
async def connect(sid, environ, auth):
    query = {k: v[0] for k, v in parse_qs(environ.get("QUERY_STRING", "")).items()}
    if query.get("reject") == "1":
        return False
    queries[sid] = query


@sio.event
async def disconnect(sid):
    queries.pop(sid, None)


@sio.on("hello")
async def hello(sid, *args):
    await sio.emit("welcome", {"sid": sid, "query": queries.get(sid, {})}, to=sid)


@sio.on("echo")
async def echo(sid, data):
    await sio.emit("echo_reply", data, to=sid)


@sio.on("multi")
async def multi(sid, *args):
    await sio.emit("multi_reply", (1, "two", {"three": 3}), to=sid)


@sio.on("kick")
async def kick(sid, *args):
    await sio.disconnect(sid)


async def main():
    runner = web.AppRunner(app)
    await runner.setup()
    context = None
    if len(sys.argv) > 5:
        context = ssl.create_default_context(ssl.Purpose.CLIENT_AUTH)
        context.load_cert_chain(sys.argv[4], sys.argv[5])
    site = web.TCPSite(runner, "127.0.0.1", port, ssl_context=context)
    await site.start()
    bound = site._server.sockets[0].getsockname()[1]
    print("READY", bound, flush=True)
    await asyncio.Event().wait()


asyncio.run(main())
