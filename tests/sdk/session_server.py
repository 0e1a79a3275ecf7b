"""socket.io peer of the SDK's session tests: python-socketio in aiohttp mode on 127.0.0.1.

Usage: session_server.py PORT  (0 picks a free one). Prints "READY <port>" once it listens, then
one line per thing it sees, in arrival order:
  CONNECT <sid> <query as JSON>
  DISCONNECT <sid>
  EVENT <sid> <name> <first argument as JSON, members in the order received>
Replies:
  init_session  -> "init_session" {accessToken: "token-<n>", userInfo}   (n counts the sessions)
  game_session  -> "game_session" {id: "gs-<n>"}
  leader_board  -> "leader_board" {userInfos: [...], leaderBoardId}
  my_rank       -> "my_rank" {userInfos: [...], leaderBoardId}
  user_info     -> "user_info" {userInfo, userId}
  anything else -> "peer_ack" {} (so a headless client's wait for the next packet ends at once)
Controls (from the client under test):
  peer_push {event, data}  -> emits <event> <data> to that client ({event, args: [...]}: several)
  peer_drop                -> drops that client's transport (the client reconnects)
"""
import asyncio
import json
import sys
from urllib.parse import parse_qs

import socketio
from aiohttp import web

port = int(sys.argv[1])
sio = socketio.AsyncServer(async_mode="aiohttp", ping_interval=5, ping_timeout=5, cors_allowed_origins=[])
app = web.Application()
sio.attach(app)
sessions = 0
games = 0


def out(*parts):
    print(*parts, flush=True)


def user(uid, rank):
    return {"id": uid, "rank": rank, "country": "VN", "properties": {"level": "12"}}


@sio.event
async def connect(sid, environ, auth):
    query = {k: v[0] for k, v in parse_qs(environ.get("QUERY_STRING", "")).items()}
    out("CONNECT", sid, json.dumps(query))


@sio.event
async def disconnect(sid):
    out("DISCONNECT", sid)


@sio.on("*")
async def any_event(name, sid, *args):
    data = args[0] if args else None
    out("EVENT", sid, name, json.dumps(data))
    global sessions, games
    if name == "init_session":
        sessions += 1
        await sio.emit("init_session", {"accessToken": "token-%d" % sessions, "userInfo": user("u1", 7)}, to=sid)
    elif name == "game_session":
        games += 1
        await sio.emit("game_session", {"id": "gs-%d" % games}, to=sid)
    elif name == "leader_board":
        await sio.emit("leader_board", {"userInfos": [user("a", 1), user("b", 2)],
                                        "leaderBoardId": data["leaderBoardId"]}, to=sid)
    elif name == "my_rank":
        await sio.emit("my_rank", {"userInfos": [user("u1", 7)], "leaderBoardId": data["leaderBoardId"]}, to=sid)
    elif name == "user_info":
        await sio.emit("user_info", {"userInfo": user(data.get("userId") or "u1", 7),
                                     "userId": data.get("userId")}, to=sid)
    elif name == "peer_push":
        payload = tuple(data["args"]) if "args" in data else data["data"]
        await sio.emit(data["event"], payload, to=sid)
    elif name == "peer_drop":
        await sio.eio.disconnect(sio.manager.eio_sid_from_sid(sid, "/"))
    else:
        await sio.emit("peer_ack", {}, to=sid)


async def main():
    runner = web.AppRunner(app)
    await runner.setup()
    site = web.TCPSite(runner, "127.0.0.1", port)
    await site.start()
    out("READY", site._server.sockets[0].getsockname()[1])
    await asyncio.Event().wait()


asyncio.run(main())
