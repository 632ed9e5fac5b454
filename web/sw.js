// The service worker: keeps this version's files so that the game starts with the network
// off. A new version (a new sw.js, fetched by the browser on a start) caches its files in the
// background and takes over on the next start, once no page of the old one is open.
const VERSION = 'PB_SITE_VERSION';
const CACHE = `pawbridge-${VERSION}`;
const FILES = /*PB_SITE_CACHED*/[];

self.addEventListener('install', (event) => {
  event.waitUntil(caches.open(CACHE).then((cache) => cache.addAll(FILES)));
});

self.addEventListener('activate', (event) => {
  event.waitUntil(caches.keys().then((names) => Promise.all(
    names.filter((name) => name.startsWith('pawbridge-') && name !== CACHE).map((name) => caches.delete(name)))));
});

// The page itself (whatever its query, ?debug for one) and the versioned files come from the
// cache; anything else goes to the network, and a versioned file fetched so (one that only some
// pages need, the Japanese face) is kept for the next time.
const VERSIONED = /\.[0-9a-f]{12}\.[a-z0-9]+$/;
self.addEventListener('fetch', (event) => {
  const request = event.request;
  const url = new URL(request.url);
  if (request.method !== 'GET' || url.origin !== self.location.origin) return;
  const key = request.mode === 'navigate' ? './' : request;
  event.respondWith(caches.open(CACHE).then(async (cache) => {
    const hit = await cache.match(key, { ignoreSearch: request.mode === 'navigate' });
    if (hit) return hit;
    const response = await fetch(request);
    if (response.ok && VERSIONED.test(url.pathname)) await cache.put(request, response.clone());
    return response;
  }));
});
